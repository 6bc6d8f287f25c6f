// Drives the page in Debian's chromium, headless (tools/web_browser_test.sh starts the server and
// hands over where everything is). Checks, in order:
//   1. on a desktop-sized page the first frame is the native headless build's first frame of
//      the same scene and seed, pixel for pixel; start-up to that frame is measured;
//   2. the loop keeps running; a few seconds of play give the frame time measured in the page
//      (reported, never a pass or fail: a loaded machine is slower, not wrong);
//   3. on a phone-sized touch page the on-screen controls work: a press on the direction pad
//      takes a step (the picture follows the player), the tap starts the sound and full screen,
//      and two fingers work at once (fire held, the aim turned with the pad, a shot);
//   4. a tab put behind another pauses the game at once;
//   5. a reload resumes the run saved in the browser's storage.
// Prints one line per check, the measured figures, and a JSON line of them; exits 1 when a check
// fails.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';

const url = process.env.QM_PAGE_URL;
const reference = fs.readFileSync(process.env.QM_REFERENCE_PNG).toString('base64');
const seed = process.env.QM_SEED || '5';
const failures = [];
const figures = {};

function check(ok, what) {
  console.log(`web_browser_test: ${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Compares two PNG data URLs in the page: the number of differing pixels, or -1 for sizes.
async function differingPixels(page, a, b) {
  return page.evaluate(async (a, b) => {
    const load = (src) => new Promise((done, fail) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = fail;
      image.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return -1;
    const pixels = (image) => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const x = c.getContext('2d');
      x.drawImage(image, 0, 0);
      return x.getImageData(0, 0, c.width, c.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let differ = 0;
    for (let i = 0; i < pa.length; i += 4)
      if (pa[i] !== pb[i] || pa[i + 1] !== pb[i + 1] || pa[i + 2] !== pb[i + 2]) differ++;
    return differ;
  }, a, b);
}

// With QM_SHOT_DIR set, the pictures the checks looked at are kept there as PNG files.
function keep(name, dataUrl) {
  if (!process.env.QM_SHOT_DIR || !dataUrl) return;
  fs.writeFileSync(`${process.env.QM_SHOT_DIR}/${name}.png`, Buffer.from(dataUrl.split(',')[1], 'base64'));
}

function watch(page, log) {
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('PAGE ERROR ' + e.message));
}

const browser = await puppeteer.launch({
  executablePath: process.env.QM_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  // 1 and 2: a desktop window the size of the native headless screen.
  const desk = await browser.newPage();
  const deskLog = [];
  watch(desk, deskLog);
  await desk.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
  await desk.goto(`${url}/index.html?seed=${seed}`, {waitUntil: 'load'});
  await desk.waitForFunction(() => window.qmStats && window.qmStats.firstPicture, {timeout: 20000});
  const first = await desk.evaluate(() => window.qmStats);
  figures.startupToFirstFrameMs = Math.round(first.firstFrameMs);
  keep('desktop-first-frame', first.firstPicture);
  const differ = await differingPixels(desk, first.firstPicture, 'data:image/png;base64,' + reference);
  check(differ === 0, `the first frame equals the native headless frame (seed ${seed}; ${differ} pixels differ)`);
  const touchOnDesk = await desk.evaluate(() => navigator.maxTouchPoints > 0);
  check(!touchOnDesk && deskLog.every((l) => !l.includes('on-screen controls')),
        'a page with a keyboard and mouse shows no on-screen controls');
  await new Promise((r) => setTimeout(r, 4000));
  const pace = await desk.evaluate(() => window.qmStats);
  figures.frames = pace.frames;
  figures.meanFrameMs = +(pace.totalMs / Math.max(1, pace.frames)).toFixed(3);
  figures.worstFrameMs = +pace.worstMs.toFixed(3);
  check(pace.frames > 10, `the loop keeps running on the browser's animation frames (${pace.frames} in about 4 s)`);
  // Figures, not checks: the targets (start-up under 1 s, a frame under 2 ms) are read from them.
  console.log(`web_browser_test: measure start-up to the first frame ${figures.startupToFirstFrameMs} ms, ` +
              `a frame ${figures.meanFrameMs} ms on average (worst ${figures.worstFrameMs} ms)`);
  await desk.close();

  // 3: a phone held sideways, touch only.
  const phone = await browser.newPage();
  const phoneLog = [];
  watch(phone, phoneLog);
  await phone.setViewport({width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  // Straight into the game scene, so the step is checked whatever scene the page opens first.
  await phone.goto(`${url}/index.html?seed=${seed}&scene=${encodeURIComponent('Main Scene [Mobile]')}`,
                   {waitUntil: 'load'});
  await phone.waitForFunction(() => window.qmStats && window.qmStats.firstPicture, {timeout: 20000});
  check(phoneLog.some((l) => l.includes('on-screen controls')), 'a touch screen gets the on-screen controls');
  // Past the level-start banner, into the first round.
  await new Promise((r) => setTimeout(r, 6000));
  const audioBefore = await phone.evaluate(() => window.qmAudioState());
  const before = await phone.evaluate(() => window.qmPicture());
  // Where the picture sits on the canvas: the largest whole scale that fits, centred.
  const layout = await phone.evaluate(() => {
    const c = document.getElementById('canvas');
    const scale = Math.max(1, Math.min(Math.floor(c.width / 384), Math.floor(c.height / 216)));
    return {scale, x: (c.width - 384 * scale) / 2, y: (c.height - 216 * scale) / 2, density: window.devicePixelRatio};
  });
  const at = (px, py) => [(layout.x + px * layout.scale) / layout.density, (layout.y + py * layout.scale) / layout.density];
  // The pad's right arrow (picture pixels), held for a moment, then let go.
  const [rx, ry] = at(46, 184);
  await phone.touchscreen.touchStart(rx, ry);
  await new Promise((r) => setTimeout(r, 300));
  await phone.touchscreen.touchEnd();
  await new Promise((r) => setTimeout(r, 1500));
  const after = await phone.evaluate(() => window.qmPicture());
  keep('phone-before-step', before);
  keep('phone-after-step', after);
  const moved = await differingPixels(phone, before, after);
  check(moved > 500, `a press on the direction pad takes a step (${moved} pixels of the picture changed)`);
  // Two fingers at once, as the game is played: the fire button held (the player aims), the pad
  // pressed by a second finger (the aim turns to the left, away from the step just taken), then
  // both let go: a shot, to the left. A game that heard only the first finger would not turn.
  const region = (picture, x, y, w, h) => phone.evaluate(async (src, x, y, w, h) => {
    const image = await new Promise((done) => { const i = new Image(); i.onload = () => done(i); i.src = src; });
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    c.getContext('2d').drawImage(image, x, y, w, h, 0, 0, w, h);
    return c.toDataURL('image/png');
  }, picture, x, y, w, h);
  const picture = () => phone.evaluate(() => window.qmPicture());
  const around = (p) => region(p, 192 - 48, 108 - 48, 96, 96);  // the player, whom the camera keeps in the middle
  const [fx, fy] = at(358, 192);
  const [lx, ly] = at(18, 184);
  const cdp = await phone.target().createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const fire = {x: fx, y: fy, id: 1};
  const padLeft = {x: lx, y: ly, id: 2};
  const ammoBefore = await region(await picture(), 290, 0, 90, 34);
  await touch('touchStart', [fire]);
  await new Promise((r) => setTimeout(r, 700));
  const aiming = await picture();
  await new Promise((r) => setTimeout(r, 300));
  const stillAiming = await picture();
  await touch('touchStart', [fire, padLeft]);
  await new Promise((r) => setTimeout(r, 300));
  const turned = await picture();
  keep('phone-aiming', aiming);
  keep('phone-aim-turned', turned);
  await touch('touchMove', [fire]);
  await new Promise((r) => setTimeout(r, 100));
  await touch('touchEnd', []);
  await new Promise((r) => setTimeout(r, 1500));
  const shot = await picture();
  keep('phone-after-shot', shot);
  const noise = await differingPixels(phone, await around(aiming), await around(stillAiming));
  const turn = await differingPixels(phone, await around(stillAiming), await around(turned));
  check(turn > noise, `a second finger on the pad turns the aim while the first holds fire (${turn} pixels by the player changed, ${noise} without it)`);
  const ammoChanged = await differingPixels(phone, ammoBefore, await region(shot, 290, 0, 90, 34));
  check(ammoChanged > 0, `letting go of fire shoots (${ammoChanged} pixels of the ammunition changed)`);
  const fullscreen = await phone.evaluate(() => document.fullscreenElement !== null);
  check(fullscreen, 'the first tap puts the page in full screen');
  const audioAfter = await phone.evaluate(() => window.qmAudioState());
  check(audioAfter === 'running', `the sound starts on the first tap (before: ${audioBefore}, after: ${audioAfter})`);

  // 4: a tab in front hides the page: the game hears of the pause at once, not when it comes back.
  const other = await browser.newPage();
  await other.bringToFront();
  await new Promise((r) => setTimeout(r, 500));
  const hidden = await phone.evaluate(() => document.hidden);
  if (hidden)
    check(phoneLog.some((l) => l.includes('OnApplicationPause(True)')), 'a hidden tab pauses the game at once');
  else
    console.log('web_browser_test: skip a hidden tab (this browser keeps a tab behind another visible)');
  await other.close();
  await phone.bringToFront();

  // 5: the run saved at the level start is in the browser's storage and resumes.
  await new Promise((r) => setTimeout(r, 1000));
  phoneLog.length = 0;
  await phone.reload({waitUntil: 'load'});
  await phone.waitForFunction(() => window.qmStats && window.qmStats.firstPicture, {timeout: 20000});
  await new Promise((r) => setTimeout(r, 1500));
  check(phoneLog.some((l) => l.includes('Resuming the stored run')), 'a reload resumes the run kept in IndexedDB');
  const errors = [...deskLog, ...phoneLog].filter((l) => l.startsWith('PAGE ERROR') || l.includes('Aborted'));
  check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors[0] : ''}`);
  await phone.close();
} finally {
  await browser.close();
}
console.log(JSON.stringify(figures));
process.exit(failures.length ? 1 : 0);
