// The functions the engine asks of its page, for the program the checks run under node: no page
// and no network there, so a request of the game is answered, a moment later as any request is,
// with no answer and the reason.
mergeInto(LibraryManager.library, {
  qm_web_http_request__deps: ['malloc', 'free'],
  qm_web_http_request: function(id, method, url, body, timeout) {
    setTimeout(function() {
      var text = 'no network in the checks under node';
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      _qm_web_http_done(id, 0, pointer);
      _free(pointer);
    }, 0);
  },
});
