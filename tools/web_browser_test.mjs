// Drives the page in Debian's chromium, headless (tools/web_browser_test.sh starts the server and
// hands over where everything is). Checks, in order:
//   1. on a desktop-sized page the first frame (the title) is the native headless build's first
//      frame of the same scene and seed, pixel for pixel; start-up to that frame is measured;
//      no on-screen controls show with a keyboard and a mouse, and the keyboard plays (Return
//      leaves the splash, Escape closes the first-start tutorial, and Quit leaves a picture that
//      says the game has stopped), F12 downloads a PNG, and a browser without WebAssembly is
//      told so;
//   2. the loop keeps running; a few seconds of play give the frame time measured in the page
//      (reported, never a pass or fail: a loaded machine is slower, not wrong);
//   3. on a phone held sideways, touch only, a player's way in: taps through the title, the
//      first-start tutorial, the main menu (New game tapped just off its entry), the character
//      select and the intro (its Skip), into the game scene's first round; there a press on the
//      direction pad takes a step, the first tap has started the sound and full screen, and two
//      fingers work at once (fire held, the aim turned with the pad, a shot);
//   4. a tab put behind another pauses the game at once;
//   5. a reload opens the title again, and its Continue resumes the run kept in IndexedDB;
//   6. with QM_SHOT_DIR set, the title and the game on phones upright and sideways are kept
//      as screenshots of the whole page, and the picture's scale is a whole number;
//   7. in the game on each phone, every on-screen control's hit area measures at least 44 CSS
//      px in the page (the game logs its hit areas; the picture's box converts them);
//   8. the server sends the files gzipped; the page links its manifest, and once its service
//      worker has stored the files, a reload with the server stopped starts and plays the game;
//   9. a recording made natively plays in the page's replay viewer from its address
//      (index.html?replay=URL), paused without freezing the page and then at 16x, to the run's
//      own result line in the console; an address of another site is refused with a line on the
//      page and the title opens as usual; a run of two sittings plays one after the other to
//      the native replay's line; and, with the leaderboard service serving this build,
//      a submitted run's watch link on the boards page plays that run, and a run finished in
//      the page (the built-in player's last day, the Board address in its settings) is posted
//      by the page's fetch and listed on the boards;
//  10. on a phone, the page's own button is at least 44 CSS px on the title and hidden in the
//      game, and a tap on the Leaderboard
//      page's name field opens the browser's own prompt, offering the kept name, and the answer
//      becomes the name.
// Each wait is on a log line of the game or a change of its picture, with a time limit; a wait
// that runs out names what it waited for and the page's last log lines. Prints one line per
// check, the measured figures, and a JSON line of them; exits 1 when a check fails.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
if (process.env.QM_SHOT_DIR) fs.mkdirSync(process.env.QM_SHOT_DIR, {recursive: true});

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

// The on-screen controls' hit areas the game last logged, measured in the page's CSS pixels
// through the scale the picture is drawn at: every one must be at least a thumb (44 CSS px) wide.
// A pad arm is a quarter of the pad cut along its diagonals, so a third of the pad's side counts.
async function checkTouchTargets(page, log, what) {
  const line = [...log].reverse().find((l) => l.includes('[TouchControls] Hit areas'));
  if (!line) {
    check(false, `${what}: the game logged no hit areas of its on-screen controls`);
    return;
  }
  const cssPerPixel = await page.evaluate(() => {
    const b = window.qmPictureBox();
    return b.width / b.pictureWidth / window.devicePixelRatio;
  });
  const sizes = {};
  for (const [, name, w, h] of line.matchAll(/(\w+) (\d+)x(\d+)/g)) {
    const side = Math.min(+w, +h) * cssPerPixel;
    sizes[name] = +(name === 'pad' ? side / 3 : side).toFixed(1);
  }
  const names = ['pad', 'fire', 'skip', 'options'];
  const small = names.filter((n) => !(sizes[n] >= 44));
  figures[`touch targets ${what}`] = sizes;
  check(small.length === 0, `${what}: every on-screen control is at least 44 CSS px where it is tapped ` +
        `(${names.map((n) => `${n === 'pad' ? 'pad arm' : n} ${sizes[n]}`).join(', ')})`);
}

// A point on the pad the game last logged, in picture pixels: t_Across and t_Up are fractions of
// the pad's half side from its centre (1, 0 is the right arm's outer edge).
async function padPoint(page, log, across, up) {
  const line = [...log].reverse().find((l) => l.includes('[TouchControls] Hit areas'));
  const [, w, , x, y] = line.match(/pad (\d+)x(\d+) at (\d+),(\d+)/).map(Number);
  const pictureHeight = await page.evaluate(() => window.qmPictureBox().pictureHeight);
  const half = w / 2;
  return [x + half + across * half, pictureHeight - (y + half) - up * half];
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A wait that ran out: the rest of the page's checks cannot run.
class Stuck extends Error {}

// Whether a line of the log from line t_From on contains t_Text.
const logged = (log, text, from = 0) => log.slice(from).some((l) => l.includes(text));

// Waits until a line of the page's log (from line t_From on) contains t_Text; fails with what it
// waited for.
async function waitForLog(log, text, what, timeoutMs = 20000, from = 0) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    if (logged(log, text, from)) return;
    await sleep(50);
  }
  const tail = log.slice(-8).map((l) => '      ' + l).join('\n');
  throw new Stuck(`${what}: no log line with "${text}" within ${timeoutMs / 1000} s; the page's last lines:\n${tail}`);
}

async function waitForFirstPicture(page, what) {
  try {
    await page.waitForFunction(() => window.qmStats && window.qmStats.firstPicture, {timeout: 20000});
  } catch (e) {
    throw new Stuck(`${what}: the page drew no picture within 20 s (${e.message})`);
  }
}

// A point of the game's picture (its own pixels) in the page's CSS pixels, wherever the
// picture sits on the canvas and whatever its size (upright or sideways).
async function pagePoint(page, px, py) {
  return page.evaluate((px, py) => {
    const b = window.qmPictureBox();
    const c = document.getElementById('canvas').getBoundingClientRect();
    const d = window.devicePixelRatio;
    return [c.left + (b.x + (px + 0.5) * b.width / b.pictureWidth) / d,
            c.top + (b.y + (py + 0.5) * b.height / b.pictureHeight) / d];
  }, px, py);
}

// A finger on a point of the picture for a moment, as a player taps.
async function tap(page, px, py, holdMs = 120) {
  const [x, y] = await pagePoint(page, px, py);
  await page.touchscreen.touchStart(x, y);
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
}

// Taps one point every t_EveryMs until the log shows t_Text (a tutorial's pages, a menu that
// opens a moment after the screen before it).
async function tapUntilLog(page, log, px, py, text, what, tries = 24, everyMs = 400, from = 0) {
  for (let i = 0; i < tries; i++) {
    if (logged(log, text, from)) return;
    await tap(page, px, py);
    await sleep(everyMs);
  }
  await waitForLog(log, text, what, 2000, from);
}

// Waits until the picture differs from t_Before in more than t_Pixels pixels.
async function waitForChange(page, before, pixels, what, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let changed = 0;
  while (Date.now() < until) {
    changed = await differingPixels(page, before, await page.evaluate(() => window.qmPicture()));
    if (changed > pixels) return changed;
    await sleep(100);
  }
  throw new Stuck(`${what}: the picture did not change within ${timeoutMs / 1000} s (${changed} pixels)`);
}

function launchOptions() {
  return {
    executablePath: process.env.QM_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  };
}
const browser = await puppeteer.launch(launchOptions());
const deskLog = [];
const phoneLog = [];
try {
  // 1 and 2: a desktop window the size of the native headless screen, at the title.
  // In a context of its own, so that the tutorial it sees leaves the phone's first start as new.
  const deskContext = await browser.createBrowserContext();
  const desk = await deskContext.newPage();
  watch(desk, deskLog);
  await desk.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
  const encodings = {};
  desk.on('response', (r) => {
    const name = new URL(r.url()).pathname.split('/').pop();
    if (['index.js', 'index.wasm', 'index.data'].includes(name)) encodings[name] = r.headers()['content-encoding'] || 'none';
  });
  await desk.goto(`${url}/index.html?seed=${seed}`, {waitUntil: 'load'});
  await waitForFirstPicture(desk, 'the desktop page');
  const first = await desk.evaluate(() => window.qmStats);
  figures.startupToFirstFrameMs = Math.round(first.firstFrameMs);
  keep('desktop-first-frame', first.firstPicture);
  const differ = await differingPixels(desk, first.firstPicture, 'data:image/png;base64,' + reference);
  check(differ === 0, `the title's first frame equals the native headless frame (seed ${seed}; ${differ} pixels differ)`);
  check(['index.js', 'index.wasm', 'index.data'].every((f) => encodings[f] === 'gzip'),
        `the server sends the game's files gzipped (${Object.entries(encodings).map(([f, e]) => `${f} ${e}`).join(', ')})`);
  const touchOnDesk = await desk.evaluate(() => navigator.maxTouchPoints > 0);
  check(!touchOnDesk && deskLog.every((l) => !l.includes('on-screen controls')),
        'a page with a keyboard and mouse shows no on-screen controls');
  await sleep(4000);
  const pace = await desk.evaluate(() => window.qmStats);
  figures.frames = pace.frames;
  figures.meanFrameMs = +(pace.totalMs / Math.max(1, pace.frames)).toFixed(3);
  figures.worstFrameMs = +pace.worstMs.toFixed(3);
  check(pace.frames > 10, `the loop keeps running on the browser's animation frames (${pace.frames} in about 4 s)`);
  // Figures, not checks: the targets (start-up under 1 s, a frame under 2 ms) are read from them.
  console.log(`web_browser_test: measure start-up to the first frame ${figures.startupToFirstFrameMs} ms, ` +
              `a frame ${figures.meanFrameMs} ms on average (worst ${figures.worstFrameMs} ms)`);
  // The keyboard reaches the game: Return leaves the splash for the first start's tutorial and
  // Escape closes it.
  await desk.keyboard.press('Enter');
  await sleep(600);
  await desk.keyboard.press('Escape');
  await waitForLog(deskLog, '[GUITutorialCanvas:Close]', 'Return, then Escape, on the desktop title', 5000);
  check(true, 'the keyboard leaves the splash and closes the tutorial');
  // F12 hands the screenshot to the browser's downloads as a PNG file.
  const downloads = fs.mkdtempSync('/tmp/qm-downloads-');
  const session = await desk.createCDPSession();
  await session.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await desk.keyboard.press('F12');
  await waitForLog(deskLog, '[WebPlatform:DeliverScreenshot] Downloaded', 'F12 on the desktop title', 5000);
  let shot = null;
  for (let i = 0; i < 50 && !shot; i++) {
    shot = fs.readdirSync(downloads).find((f) => f.endsWith('.png'));
    if (!shot) await sleep(100);
  }
  const png = shot ? fs.readFileSync(`${downloads}/${shot}`) : Buffer.alloc(0);
  check(png.subarray(1, 4).toString() === 'PNG', `F12 downloads the screenshot as a PNG file (${shot || 'none'}, ${png.length} bytes)`);
  fs.rmSync(downloads, {recursive: true, force: true});
  // A browser without WebAssembly is told so, in place of the loading bar.
  const bare = await deskContext.newPage();
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(`${url}/index.html?seed=${seed}`, {waitUntil: 'load'});
  const refusal = await bare.evaluate(() => document.getElementById('line').textContent);
  check(refusal.includes('needs WebAssembly'), `a browser without WebAssembly gets a plain message ("${refusal}")`);
  await bare.close();
  // A page cannot close its own tab: Quit, the last of the main menu's seven entries, leaves a
  // picture that says the game has stopped, and the loop ends.
  await sleep(600);
  const mainMenu = await desk.evaluate(() => window.qmPicture());
  for (let i = 0; i < 6; ++i) {
    await desk.keyboard.press('ArrowDown');
    await sleep(150);
  }
  await desk.keyboard.press('Enter');
  await waitForLog(deskLog, 'The game has ended', 'Quit in the desktop title', 5000);
  const closed = await desk.evaluate(() => window.qmPicture());
  keep('desktop-quit', closed);
  const quitChanged = await differingPixels(desk, mainMenu, closed);
  check(quitChanged > 500, `Quit on the page shows that the game has stopped (${quitChanged} pixels changed)`);
  await deskContext.close();
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
}
try {
  // 3: a phone held sideways, touch only, from the title into the game as a player goes.
  // Points are the game's picture pixels of the sideways layout (384 x 216, centre 192, 108).
  const phone = await browser.newPage();
  watch(phone, phoneLog);
  await phone.setViewport({width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await phone.goto(`${url}/index.html?seed=${seed}`, {waitUntil: 'load'});
  await waitForFirstPicture(phone, 'the phone page');
  check(phoneLog.some((l) => l.includes('on-screen controls')), 'a touch screen gets the on-screen controls');
  const audioBefore = await phone.evaluate(() => window.qmAudioState());
  // The splash, then the first start's tutorial: its next-page arrow and, on the last page, its
  // Close button sit in the card's lower right corner.
  await sleep(300);
  await tapUntilLog(phone, phoneLog, 330, 198, '[GUITutorialCanvas:Close]', 'tapping through the first-start tutorial');
  check(true, 'taps lead past the title\'s splash and through the first-start tutorial');
  await sleep(400);
  // The main menu without a stored run: New game heads its six entries.
  const menu = await phone.evaluate(() => window.qmPicture());
  // A tap just above New game (its 14-pixel entry spans y 77 to 90), off the entry itself: a thumb
  // within reach of a small entry still takes it.
  await tap(phone, 192, 72);
  await waitForChange(phone, menu, 2000, 'a tap just above New game in the main menu opens the character select');
  check(true, 'a tap just off a small menu entry still reaches it');
  await sleep(300);
  await tap(phone, 276, 116);  // Start run
  await waitForLog(phoneLog, '[GUITitleScreen:StartGame]', 'Start run in the character select');
  const withIntro = logged(phoneLog, 'Intro Cutscene" loads next');
  if (withIntro) {
    await sleep(500);
    await tapUntilLog(phone, phoneLog, 366, 10, '[GUICutsceneCanvas:RequestSkip]', 'Skip in the intro');
    await waitForLog(phoneLog, '[GUICutsceneCanvas:StartLevelLoad]', 'the skipped intro opens the game');
  }
  // The level start: the banner, then the save point and the first round.
  await waitForLog(phoneLog, '[GameMaster:SaveState()]', 'the game scene saves its first day');
  check(true, `taps start a run from the title${withIntro ? ', the intro skipped with its Skip' : ''}`);
  await sleep(1500);
  const paceInGame = await phone.evaluate(() => ({...window.qmStats, firstPicture: null}));
  const before = await phone.evaluate(() => window.qmPicture());
  // The pad's right arm, held for a moment, then let go.
  const [rx, ry] = await padPoint(phone, phoneLog, 0.6, 0);
  await tap(phone, rx, ry, 300);
  await sleep(1500);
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
  const [fx, fy] = await pagePoint(phone, 358, 192);
  const [lx, ly] = await pagePoint(phone, ...(await padPoint(phone, phoneLog, -0.6, 0)));
  const cdp = await phone.target().createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const fire = {x: fx, y: fy, id: 1};
  const padLeft = {x: lx, y: ly, id: 2};
  const ammoBefore = await region(await picture(), 290, 0, 90, 34);
  await touch('touchStart', [fire]);
  await sleep(700);
  const aiming = await picture();
  await sleep(300);
  const stillAiming = await picture();
  await touch('touchStart', [fire, padLeft]);
  await sleep(300);
  const turned = await picture();
  keep('phone-aiming', aiming);
  keep('phone-aim-turned', turned);
  await touch('touchMove', [fire]);
  await sleep(100);
  await touch('touchEnd', []);
  await sleep(1500);
  const shot = await picture();
  keep('phone-after-shot', shot);
  const paceAfter = await phone.evaluate(() => window.qmStats);
  const gameFrames = paceAfter.frames - paceInGame.frames;
  figures.gameFrames = gameFrames;
  figures.gameMeanFrameMs = +((paceAfter.totalMs - paceInGame.totalMs) / Math.max(1, gameFrames)).toFixed(3);
  console.log(`web_browser_test: measure a frame of the game scene ${figures.gameMeanFrameMs} ms on average ` +
              `(${gameFrames} frames of a step, aim and a shot, on a phone's canvas)`);
  const noise = await differingPixels(phone, await around(aiming), await around(stillAiming));
  const turn = await differingPixels(phone, await around(stillAiming), await around(turned));
  check(turn > noise, `a second finger on the pad turns the aim while the first holds fire (${turn} pixels by the player changed, ${noise} without it)`);
  const ammoChanged = await differingPixels(phone, ammoBefore, await region(shot, 290, 0, 90, 34));
  check(ammoChanged > 0, `letting go of fire shoots (${ammoChanged} pixels of the ammunition changed)`);
  const fullscreen = await phone.evaluate(() => document.fullscreenElement !== null);
  check(fullscreen, 'the first tap puts the page in full screen');
  const audioAfter = await phone.evaluate(() => window.qmAudioState());
  check(audioAfter === 'running', `the sound starts on the first tap (before: ${audioBefore}, after: ${audioAfter})`);

  // The phone turned upright and back, after the scene changes from the title: the game lays
  // out for each shape (an upright picture, then a sideways one again) and nothing breaks.
  const pictureShape = () => phone.evaluate(() => {
    const b = window.qmPictureBox();
    return b.pictureWidth > b.pictureHeight ? 'sideways' : 'upright';
  });
  const waitForShape = async (shape, what) => {
    const until = Date.now() + 10000;
    while (Date.now() < until) {
      if ((await pictureShape()) === shape) return;
      await sleep(100);
    }
    throw new Stuck(`${what}: the picture is not ${shape} within 10 s`);
  };
  await checkTouchTargets(phone, phoneLog, 'the game sideways 844x390');
  await phone.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await waitForShape('upright', 'the phone turned upright in the game');
  await sleep(500);
  keep('phone-turned-upright', await picture());
  await checkTouchTargets(phone, phoneLog, 'the game upright 390x844');
  // Upright, the width sets the largest whole scale and the picture runs down the screen at it
  // (to its 480-pixel limit), leaving the space under the maze to the controls.
  const upright = await phone.evaluate(() => {
    const c = document.getElementById('canvas');
    return {...window.qmPictureBox(), canvasWidth: c.width, canvasHeight: c.height};
  });
  const uprightScale = upright.width / upright.pictureWidth;
  check(uprightScale === Math.floor(upright.canvasWidth / upright.pictureWidth) &&
        (upright.canvasHeight - upright.height < uprightScale || upright.pictureHeight === 480),
        `upright, the picture (${upright.pictureWidth}x${upright.pictureHeight} at ${uprightScale}) fills the ` +
        `width at the largest whole scale and runs down the screen (${upright.width}x${upright.height} of ` +
        `${upright.canvasWidth}x${upright.canvasHeight})`);
  await phone.setViewport({width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await waitForShape('sideways', 'the phone turned back sideways');
  check(true, 'the game turns with the phone, upright and back, after the scenes before it are gone');

  // 4: a tab in front hides the page: the game hears of the pause at once, not when it comes back.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const hidden = await phone.evaluate(() => document.hidden);
  if (hidden)
    check(phoneLog.some((l) => l.includes('OnApplicationPause(True)')), 'a hidden tab pauses the game at once');
  else
    console.log('web_browser_test: skip a hidden tab (this browser keeps a tab behind another visible)');
  await other.close();
  await phone.bringToFront();

  // 5: the run saved at the level start is in the browser's storage: after a reload the title
  // offers Continue (the first of eight entries now), which resumes it.
  await sleep(1000);
  const beforeReload = phoneLog.length;
  await phone.reload({waitUntil: 'load'});
  await waitForFirstPicture(phone, 'the reloaded page');
  await sleep(500);
  await tap(phone, 192, 150);  // the splash; the tutorial has been seen
  await sleep(800);
  await tapUntilLog(phone, phoneLog, 192, 63, 'Resuming the stored run', 'Continue in the reloaded title', 6, 1000,
                    beforeReload);
  check(true, 'after a reload the title\'s Continue resumes the run kept in IndexedDB');
  await phone.close();
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
}
try {
  await shootLayouts(browser);
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
}
try {
  await watchReplays(browser);
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
}
try {
  await typeInPrompt(browser);
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
}
try {
  // In a browser of its own: run in the shared one, it left the offline reload after it without
  // a browser session.
  if (process.env.QM_BOARD_URL) await postFromPage(process.env.QM_BOARD_URL);
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
}
try {
  await playOffline(browser);
} catch (e) {
  if (!(e instanceof Stuck)) throw e;
  check(false, e.message);
} finally {
  await browser.close();
}
const errors = [...deskLog, ...phoneLog].filter((l) => l.startsWith('PAGE ERROR') || l.includes('Aborted'));
check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors[0] : ''}`);
console.log(JSON.stringify(figures));
process.exit(failures.length ? 1 : 0);

// 6: phones upright and sideways, the title and the game: whole-page screenshots to look at,
// and the scale of the picture, which must be whole for crisp pixels.
async function shootLayouts(browser) {
  const sizes = [{name: 'upright', width: 360, height: 640}, {name: 'sideways', width: 640, height: 360}];
  const scenes = [{name: 'title', query: ''}, {name: 'game', query: `&scene=${encodeURIComponent('Main Scene [Mobile]')}`}];
  for (const size of sizes) {
    for (const scene of scenes) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const log = [];
      watch(page, log);
      await page.setViewport({width: size.width, height: size.height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      await page.goto(`${url}/index.html?seed=${seed}${scene.query}`, {waitUntil: 'load'});
      await waitForFirstPicture(page, `the ${scene.name} ${size.name}`);
      if (scene.name === 'game') await waitForLog(log, '[GameMaster:SaveState()]', `the game ${size.name} starts its day`);
      await sleep(1200);
      const box = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {...window.qmPictureBox(), canvasWidth: c.width, canvasHeight: c.height};
      });
      const scale = box.width / box.pictureWidth;
      const fill = (box.width * box.height) / (box.canvasWidth * box.canvasHeight);
      const what = `${scene.name} ${size.name} ${size.width}x${size.height}`;
      figures[`fill ${what}`] = +fill.toFixed(2);
      check(Number.isInteger(scale) && box.height / box.pictureHeight === scale,
            `the ${what} picture (${box.pictureWidth}x${box.pictureHeight}) is drawn at a whole scale (${scale}), ` +
            `filling ${Math.round(fill * 100)}% of the page`);
      if (scene.name === 'game') await checkTouchTargets(page, log, what);
      if (process.env.QM_SHOT_DIR)
        await page.screenshot({path: `${process.env.QM_SHOT_DIR}/page-${scene.name}-${size.name}.png`});
      const errors = log.filter((l) => l.startsWith('PAGE ERROR') || l.includes('Aborted'));
      check(errors.length === 0, `no errors in the ${what} page${errors.length ? ': ' + errors[0] : ''}`);
      await context.close();
    }
  }
}

// 8: the page installs and plays with no network. A first visit (the game scene on an upright
// phone) lets the service worker store the game's files; then the server is stopped, and a
// reload must still start the game and take a step with the pad. Runs last: the server is gone.
async function playOffline(browser) {
  if (!process.env.QM_SERVER_PID) {
    console.log('web_browser_test: skip playing offline (no QM_SERVER_PID to stop the server with)');
    return;
  }
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const log = [];
  watch(page, log);
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(`${url}/index.html?seed=${seed}&scene=${encodeURIComponent('Main Scene [Mobile]')}`, {waitUntil: 'load'});
  await waitForFirstPicture(page, 'the first visit');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return link ? (await fetch(link.href)).json() : null;
  });
  check(manifest !== null && manifest.display === 'fullscreen' && manifest.icons.some((i) => i.sizes === '512x512'),
        'the page links a web app manifest (full screen, icons up to 512 px)');
  const until = Date.now() + 30000;
  let stored = 0;
  while (Date.now() < until) {
    stored = await page.evaluate(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return 0;
      return (await (await caches.open('quellmoor')).keys()).length;
    });
    if (stored >= 10) break;
    await sleep(200);
  }
  if (stored < 10) throw new Stuck(`the service worker stored ${stored} of the game's 10 files within 30 s`);
  process.kill(Number(process.env.QM_SERVER_PID));
  await sleep(300);
  const offline = await fetch(`${url}/index.html`).then(() => false, () => true);
  check(offline, 'the server is stopped: the page has no network');
  const beforeReload = log.length;
  await page.reload({waitUntil: 'load'});
  await waitForLog(log, '[GameMaster:SaveState()]', 'the game reloaded with no network', 30000, beforeReload);
  await sleep(1500);
  const before = await page.evaluate(() => window.qmPicture());
  const [rx, ry] = await padPoint(page, log, 0.6, 0);
  await tap(page, rx, ry, 300);
  await sleep(1500);
  const moved = await differingPixels(page, before, await page.evaluate(() => window.qmPicture()));
  check(moved > 500, `with no network the reloaded game starts and the pad takes a step (${moved} pixels changed)`);
  const errors = log.filter((l) => l.startsWith('PAGE ERROR') || l.includes('Aborted'));
  check(errors.length === 0, `no errors in the page played offline${errors.length ? ': ' + errors[0] : ''}`);
  await context.close();
}

// The result line without the processor time, which no two runs share.
function withoutCpu(line) {
  return line.replace(/,"cpu_seconds":[-+0-9.eE]+/, '');
}

// Plays a replay page to its end at 16x (after a pause that must hold the picture while the page
// keeps running) and checks that it ends on t_Line; returns the page's log.
async function playReplay(page, log, address, line, what) {
  if (address) {
    await page.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
    await page.goto(address, {waitUntil: 'load'});
  }
  await waitForFirstPicture(page, what);
  await sleep(300);
  await page.keyboard.press('Space');
  await sleep(400);
  const held = await page.evaluate(() => ({picture: window.qmPicture(), frames: window.qmStats.frames}));
  await sleep(1000);
  const still = await page.evaluate(() => ({picture: window.qmPicture(), frames: window.qmStats.frames}));
  const moved = await differingPixels(page, held.picture, still.picture);
  check(moved === 0 && still.frames > held.frames + 10,
        `${what}: a paused replay holds its picture while the page runs on (${moved} pixels changed, ` +
        `${still.frames - held.frames} frames in a second)`);
  await page.keyboard.press('Space');
  await page.keyboard.press('Digit3');
  const from = log.length;
  await waitForLog(log, '"result":', `${what}: the replay at 16x plays to its end`, 90000, from - 1);
  const played = log.slice(from - 1).find((l) => l.includes('"result":'));
  check(withoutCpu(played) === withoutCpu(line), `${what}: the replay ends on the recorded run's result line` +
        (withoutCpu(played) === withoutCpu(line) ? '' : ` (got ${played}, recorded ${line})`));
  keep(`${what.replace(/\W+/g, '-')}-end`, await page.evaluate(() => window.qmPicture()));
}

// 9: recordings in the page's replay viewer, by address; a refused address; the boards page.
async function watchReplays(browser) {
  const line = process.env.QM_REPLAY_LINE;
  if (!line || !process.env.QM_REPLAY_PATH) {
    console.log('web_browser_test: skip the replays (no QM_REPLAY_LINE and QM_REPLAY_PATH)');
    return;
  }
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const log = [];
    watch(page, log);
    const address = `${url}/index.html?replay=${encodeURIComponent(process.env.QM_REPLAY_PATH)}`;
    await playReplay(page, log, address, line, 'a recording by its address');
    // Left at its end, the replay gives way to the page's title.
    await Promise.all([page.waitForNavigation({waitUntil: 'load', timeout: 10000}), page.keyboard.press('Escape')]);
    await waitForFirstPicture(page, 'the page after the replay was left');
    check(!page.url().includes('replay='), `Escape at the end of the replay opens the title (${page.url()})`);
    await context.close();
  }
  if (process.env.QM_SITTINGS_PATH && process.env.QM_SITTINGS_LINE) {
    // A run played over two sittings: the first sitting's segment, then the resumed one in a
    // viewer of its own (which starts at 1x again), to the native replay's line.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const log = [];
    watch(page, log);
    await page.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
    const address = `${url}/index.html?replay=${encodeURIComponent(process.env.QM_SITTINGS_PATH)}`;
    await page.goto(address, {waitUntil: 'load'});
    await waitForFirstPicture(page, 'a recording of two sittings');
    await page.keyboard.press('Digit3');
    const from = log.length;
    await waitForLog(log, '[WebPlatform] Drawing into', 'the second sitting opens in the page', 90000, from);
    await page.keyboard.press('Digit3');
    await waitForLog(log, '"result":', 'the second sitting plays to its end', 90000, from);
    const played = log.slice(from).find((l) => l.includes('"result":'));
    const wanted = process.env.QM_SITTINGS_LINE;
    const refused = log.some((l) => l.includes('sittings, which only'));
    check(!refused && withoutCpu(played) === withoutCpu(wanted),
          'a recording of two sittings plays in the page, one after the other, to the native replay\'s line' +
          (withoutCpu(played) === withoutCpu(wanted) ? '' : ` (got ${played}, native ${wanted})`));
    keep('two-sittings-end', await page.evaluate(() => window.qmPicture()));
    await context.close();
  }
  {
    // Another site's recording is not fetched: the page says so, and the title of the seed opens.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const log = [];
    watch(page, log);
    let fetchedElsewhere = false;
    page.on('request', (r) => { if (!r.url().startsWith(url)) fetchedElsewhere = true; });
    await page.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
    const elsewhere = encodeURIComponent('http://example.invalid/run.txt');
    await page.goto(`${url}/index.html?seed=${seed}&replay=${elsewhere}`, {waitUntil: 'load'});
    await waitForFirstPicture(page, 'the page asked for another site\'s recording');
    const note = await page.evaluate(() => document.getElementById('note').textContent);
    check(note.includes('another site') && logged(log, 'another site') && !fetchedElsewhere,
          `an address of another site is refused on the page and in the console, unfetched ("${note}")`);
    const first = await page.evaluate(() => window.qmStats.firstPicture);
    const differ = await differingPixels(page, first, 'data:image/png;base64,' + reference);
    check(differ === 0, `and the title opens as usual (${differ} pixels differ from the native title)`);
    await context.close();
  }
  {
    // The page's "Watch a recording" button: reached with Tab and pressed with Return, it takes a
    // file that is no recording and says why, over the title; clicked, it plays a recording.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const log = [];
    watch(page, log);
    await page.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
    await page.goto(`${url}/index.html?seed=${seed}`, {waitUntil: 'load'});
    await waitForFirstPicture(page, 'the page with its picker');
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => document.activeElement.textContent);
    const garbage = `${process.env.QM_REPLAY_FILE}.garbage.txt`;
    fs.writeFileSync(garbage, 'no recording at all\n');
    const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}), page.keyboard.press('Enter')]);
    await Promise.all([page.waitForNavigation({waitUntil: 'load'}), chooser.accept([garbage])]);
    await waitForFirstPicture(page, 'the page given a file that is no recording');
    await sleep(500);
    const note = await page.evaluate(() => document.getElementById('note').textContent);
    const first = await page.evaluate(() => window.qmStats.firstPicture);
    const differ = await differingPixels(page, first, 'data:image/png;base64,' + reference);
    check(focused === 'Watch a recording' && note.includes('no recording of a run') && differ === 0,
          `Tab reaches "${focused}", and a file that is no recording is refused on the page ("${note}") ` +
          `over the title (${differ} pixels differ)`);
    const [picker] = await Promise.all([page.waitForFileChooser({timeout: 5000}), page.click('#watch')]);
    await Promise.all([page.waitForNavigation({waitUntil: 'load'}), picker.accept([process.env.QM_REPLAY_FILE])]);
    await playReplay(page, log, null, line, 'a recording from the file picker');
    await context.close();
  }
  if (!process.env.QM_BOARD_URL) {
    console.log('web_browser_test: skip the boards page (no leaderboard service: build quellmoor-board)');
    return;
  }
  // The service replays the submitted recording, keeps the run and lists it with a watch link
  // into the web build it serves under /play/.
  const board = process.env.QM_BOARD_URL;
  const recording = fs.readFileSync(process.env.QM_REPLAY_FILE, 'utf8');
  const answer = await fetch(`${board}/api/runs`, {
    method: 'POST', headers: {'Content-Type': 'application/json'},
    body: JSON.stringify({name: 'Browser', recording, claim: JSON.parse(line)}),
  });
  check(answer.status === 201, `the leaderboard service takes the recorded run (${answer.status})`);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const log = [];
  watch(page, log);
  await page.goto(`${board}/`, {waitUntil: 'load'});
  const link = await page.$('a.watch');
  if (!link) throw new Stuck('the boards page lists no entry with a watch link');
  const href = await page.evaluate((a) => a.href, link);
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), link.click()]);
  check(page.url() === href, `the watch link opens the web build (${new URL(href).pathname}${new URL(href).search})`);
  await playReplay(page, log, page.url(), line, 'an entry of the boards page');
  await context.close();
}

// A run that ends in the page goes to the service the settings name. The built-in player's last
// day is the shortest whole run; it keeps its settings in the page's in-memory folder (never the
// player's), so the drive writes the Board address (the page's own origin) and a name there
// before the game starts, as the options' Leaderboard page would have stored them.
async function postFromPage(board) {
  const own = await puppeteer.launch(launchOptions());
  try {
    await postFromOwnPage(own, board);
  } finally {
    await own.close();
  }
}

async function postFromOwnPage(own, board) {
  const page = await own.newPage();
  const log = [];
  watch(page, log);
  const name = 'PageRun';
  await page.evaluateOnNewDocument((address, shown) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.preRun = module.preRun || [];
        module.preRun.push(() => {
          FS.mkdirTree('/autoplay');
          FS.writeFile('/autoplay/settings.json',
                       JSON.stringify({format: 1, values: {Board_Address: address, Board_Name: shown}}));
        });
      },
    });
  }, board, name);
  await page.setViewport({width: 1152, height: 648, deviceScaleFactor: 1});
  await page.goto(`${board}/play/index.html?autoplay&seed=3&class=SURVIVOR&start-day=28`, {waitUntil: 'load'});
  await waitForFirstPicture(page, 'the built-in player\'s run in the page');
  await waitForLog(log, '[BoardLink] Sending the run', 'the run finished in the page is sent', 120000);
  let entries = [];
  for (let i = 0; i < 100 && !entries.some((e) => e.name === name); ++i) {
    await sleep(200);
    const reply = await fetch(`${board}/api/boards?board=SURVIVOR_TIME`);
    entries = (await reply.json()).entries || [];
  }
  const answered = log.filter((l) => l.includes('[Board')).slice(-2).join(' | ');
  check(entries.some((e) => e.name === name),
        `a run finished in the page is posted by its fetch and listed on the service's boards (${answered})`);
}

// 10: a phone has no keys to type a name with: the name field asks through the browser's prompt.
// Points are the game's picture pixels of the sideways layout (384 x 216).
async function typeInPrompt(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const log = [];
  watch(page, log);
  const asked = [];
  page.on('dialog', async (d) => {
    asked.push(`${d.type()}: ${d.message()} [${d.defaultValue()}]`);
    await d.accept('Wanda');
  });
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  const buttonSize = () => page.evaluate(() => {
    const r = document.getElementById('watch').getBoundingClientRect();
    return {width: r.width, height: r.height};
  });
  await page.goto(`${url}/index.html?seed=${seed}`, {waitUntil: 'load'});
  await waitForFirstPicture(page, 'the title on a phone');
  await sleep(300);
  const onTitle = await buttonSize();
  await page.goto(`${url}/index.html?seed=${seed}&scene=${encodeURIComponent('Main Scene [Mobile]')}`, {waitUntil: 'load'});
  await waitForFirstPicture(page, 'the game on a phone');
  await waitForLog(log, '[GameMaster:SaveState()]', 'the game on a phone starts its day');
  const inGame = await buttonSize();
  check(onTitle.width >= 44 && onTitle.height >= 44 && inGame.width === 0,
        `on a phone's title the page's "Watch a recording" button is a thumb's target ` +
        `(${onTitle.width}x${onTitle.height} CSS px), and in the game it covers nothing (${inGame.width}x${inGame.height})`);
  await sleep(1500);
  const line = [...log].reverse().find((l) => l.includes('[TouchControls] Hit areas'));
  const [, w, h, x, y] = line.match(/options (\d+)x(\d+) at (\d+),(\d+)/).map(Number);
  const pictureHeight = await page.evaluate(() => window.qmPictureBox().pictureHeight);
  await tap(page, x + w / 2, pictureHeight - (y + h / 2));  // the options button
  await sleep(800);
  await tap(page, 165, 190);  // the options' Board row
  await sleep(800);
  const before = await page.evaluate(() => window.qmPicture());
  await tap(page, 230, 42);  // the name field
  await waitForChange(page, before, 10, 'the name given in the prompt');
  keep('phone-name-from-prompt', await page.evaluate(() => window.qmPicture()));
  check(asked.length === 1 && asked[0].startsWith('prompt: ') && asked[0].endsWith('[Player]'),
        `a tap on the name field on a phone opens the browser's prompt with the kept name (${asked.join('; ')})`);
  await context.close();
}
