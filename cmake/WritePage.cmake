# Writes the site's page from web/index.html with the sizes of the program and the packed content
# filled in, so
# the loading bar knows how far along it is even when the server sends the content gzipped
# (the browser then reports only the compressed length as the total).
#   cmake -DPAGE=web/index.html -DDATA=site/index.data -DWASM=site/index.wasm -DOUT=site/index.html
#         -P WritePage.cmake
file(READ ${PAGE} page)
file(SIZE ${DATA} content)
file(SIZE ${WASM} program)
string(REPLACE "@QM_CONTENT_BYTES@" "${content}" page "${page}")
string(REPLACE "@QM_PROGRAM_BYTES@" "${program}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(RENAME ${OUT}.part ${OUT})
