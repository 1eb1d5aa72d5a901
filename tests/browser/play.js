// Plays the browser build in Debian's chromium, as a phone would show it (touch, 390 x 844 CSS
// pixels at device scale 3): the title, the opening story and the tutorial into room 2, a walk to
// room 1, a reload that keeps the progress, and the cell escape scenario, every step a touch on the
// screen where the named object is drawn. Scenario lines that check (expect-pref, wait-scene, ...)
// run in the page's own automation; taps and waits are the test's.
//   node play.js SITE_DIR SCENARIO OUT_DIR
// Prints the first-picture time and the still-room CPU use; exits 1 on any failure.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const [site, scenarioFile, out] = process.argv.slice(2);
if (!site || !scenarioFile || !out) {
  console.error('usage: node play.js SITE_DIR SCENARIO OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

const failures = [];
function fail(message) {
  failures.push(message);
  console.log('FAIL ' + message);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  return null;
}

// The site on 127.0.0.1 at a free port (the server prints it).
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '../../tools/web/serve.py'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, port: Number(String(d).trim()) }));
    server.once('exit', (code) => reject(new Error('the site server stopped (' + code + ')')));
  });
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                locale: 'en-US' };

class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => fail('page error: ' + e.message));
  }

  // Opens (or reloads) the page and waits for its first picture; returns the milliseconds from
  // the start of the navigation to that picture.
  async open(url) {
    if (url) await this.page.goto(url);
    else await this.page.reload();
    await this.page.waitForFunction(() => window.nrFirstPicture || window.nrStopped !== undefined, null,
                                    { timeout: 30000 });
    const stopped = await this.page.evaluate(() => window.nrStopped);
    if (stopped !== undefined) throw new Error('the game stopped at start with code ' + stopped);
    return this.page.evaluate(() => window.nrFirstPicture);
  }

  frame() { return this.page.evaluate(() => Module.ccall('nr_probe_frame', 'number', [], [])); }
  scene() { return this.page.evaluate(() => Module.ccall('nr_probe_scene', 'string', [], [])); }

  async waitFrames(n) {
    const target = (await this.frame()) + n;
    await this.page.waitForFunction((t) => Module.ccall('nr_probe_frame', 'number', [], []) >= t, target,
                                    { polling: 'raf', timeout: 60000 + n * 100 });
  }

  // Where NAME can be tapped, in CSS pixels; null when it cannot be hit now.
  locate(name, design) {
    return this.page.evaluate(([name, design]) => {
      const xy = Module._malloc(8);
      let found = 1;
      if (design) Module.ccall('nr_probe_design_point', null, ['number', 'number', 'number'], [design[0], design[1], xy]);
      else found = Module.ccall('nr_probe_locate', 'number', ['string', 'number'], [name, xy]);
      const x = HEAPF32[xy >> 2], y = HEAPF32[(xy >> 2) + 1];
      Module._free(xy);
      if (!found) return null;
      const c = Module.canvas, r = c.getBoundingClientRect();
      return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
    }, [name, design || null]);
  }

  async tapAt(point) {
    await this.page.touchscreen.tap(point.x, point.y);
    await this.waitFrames(1);
  }

  async tap(name) {
    const point = await this.locate(name);
    if (!point) return 'no object named ' + name + ' can be hit on screen';
    await this.tapAt(point);
    return null;
  }

  // Runs LINE in the page's automation until it ends; null when it passed, else why not.
  async check(line) {
    const started = await this.page.evaluate((l) => Module.ccall('nr_probe_run', 'number', ['string'], [l]), line);
    if (started !== 0) return 'the page cannot read "' + line + '"';
    const before = this.log.length;
    const status = await this.page.waitForFunction(() => Module.ccall('nr_probe_status', 'number', [], []) || 0,
                                                   null, { polling: 'raf', timeout: 120000 });
    if ((await status.jsonValue()) === 1) return null;
    return this.log.slice(before).find((l) => l.startsWith('FAIL')) || 'failed';
  }

  // The game's own error lines so far (its log convention: "Error: ...").
  errors() { return this.log.filter((l) => l.startsWith('Error: ')); }

  async screenshot(name) {
    const file = path.join(out, name + '.png');
    await this.page.screenshot({ path: file });
    return file;
  }

  // One scenario line; false once it failed.
  async run(line, number) {
    const words = line.trim().split(/\s+/);
    let problem = null;
    if (words[0] === 'wait') {
      await this.waitFrames(Number(words[1]));
    } else if (words[0] === 'tap') {
      problem = await this.tap(words[1]);
    } else if (words[0] === 'tap-at') {
      await this.tapAt(await this.locate(null, [Number(words[1]), Number(words[2])]));
    } else if (words[0] === 'tap-until-scene') {
      problem = await this.tapUntilScene(words[1], words[2], Number(words[3]));
    } else {
      problem = await this.check(line.trim());
    }
    if (problem) fail(scenarioName + ' line ' + number + ' (' + line.trim() + '): ' + problem);
    return !problem;
  }

  // Taps NAME whenever it can be hit, every 45 frames, until SCENE is active.
  async tapUntilScene(name, scene, max) {
    const start = await this.frame();
    while ((await this.scene()) !== scene) {
      if ((await this.frame()) - start > max) return 'scene ' + scene + ' did not come within ' + max + ' frames';
      const point = await this.locate(name);
      if (point) await this.page.touchscreen.tap(point.x, point.y);
      await this.waitFrames(45);
    }
    return null;
  }

  async script(lines) {
    for (const [i, line] of lines.entries()) {
      if (!line.trim() || line.trim().startsWith('#')) continue;
      if (!(await this.run(line, i + 1))) return false;
    }
    return true;
  }
}

let scenarioName = 'opening';

// CPU the page's main thread uses while the game shows a still room, from the browser's own task
// accounting over a few seconds (a measurement for the record, not a pass mark).
async function stillRoomCpu(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    return Object.fromEntries(m.map((e) => [e.name, e.value]));
  };
  const a = await metric();
  await page.waitForTimeout(4000);
  const b = await metric();
  return (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
}

async function main() {
  const executable = findChromium();
  if (!executable) {
    console.log('SKIP no chromium on PATH');
    process.exit(77);
  }
  const { server, port } = await serve();
  const url = 'http://127.0.0.1:' + port + '/';
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  const browser = await chromium.launch({ executablePath: executable, headless: true, args });
  try {
    // A new player: the title, the story, the tutorial into room 2, then room 1.
    const context = await browser.newContext(phone);
    // Nothing leaves 127.0.0.1: what the game asks of anywhere else is noted and refused.
    const outside = [];
    await context.route('**/*', (route) => {
      const u = route.request().url();
      if (u.startsWith(url)) return route.continue();
      outside.push(u);
      return route.abort();
    });
    const game = new Game(await context.newPage());
    const firstPicture = await game.open(url);
    console.log('first picture ' + Math.round(firstPicture) + ' ms after navigation');
    const opening = [
      'wait-scene TitleScene 120', 'wait 40', 'expect-pref GameStart unset', 'tap ButtonStart',
      'wait-scene MangaScene 120', 'tap-until-scene ButtonNext GameScene 1200', 'wait 60',
      'expect-active Popup_Tutorial1 true', 'tap ButtonTutorial', 'wait 20', 'tap ButtonTutorial', 'wait 20',
      'expect-pref TutorialFinish 1', 'expect-active LeftButton true',
    ];
    if (await game.script(['wait-scene TitleScene 120', 'wait 40'])) await game.screenshot('title');
    // The privacy policy opens in a new tab, as a link does on a phone.
    const tabs = context.pages().length;
    if (await game.tap('PrivacyPolicy')) await game.tap('PrivacyPolicy_en');
    await game.page.waitForTimeout(1500);
    if (context.pages().length !== tabs + 1 || !outside.some((u) => /^https?:\/\//.test(u)))
      fail('the privacy policy did not open in a new tab (tabs ' + context.pages().length + ', asked ' + outside + ')');
    for (const p of context.pages().slice(tabs)) await p.close();
    if (await game.script(opening.slice(2))) {
      await game.waitFrames(30);
      await game.screenshot('room2');
      console.log('still room 2: ' + (100 * await stillRoomCpu(game.page)).toFixed(1) + ' % of a core');
      if (await game.script(['tap LeftButton', 'wait 45'])) await game.screenshot('room1');
    }

    // A reload (a closed and reopened tab is the same to IndexedDB) keeps what was saved: the
    // store says the game has started and the tutorial is done, and continuing goes back in.
    scenarioName = 'reload';
    await game.page.waitForFunction(() => Module.nrSyncs > 0 && !Module.nrSyncPending, null, { timeout: 10000 });
    await game.open();
    await game.script([
      'wait-scene TitleScene 120', 'wait 40', 'expect-pref GameStart 1', 'expect-pref TutorialFinish 1',
      'tap ButtonContinue', 'wait-scene GameScene 300', 'wait 30', 'expect-active Popup_Tutorial1 false',
    ]);
    // A second tab of the same player is turned away: one tab plays on the saved data.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => window.nrStopped !== undefined || window.nrFirstPicture, null, { timeout: 30000 });
    const code = await second.evaluate(() => window.nrStopped);
    if (code !== 3) fail('a second tab was not turned away (its game stopped with ' + code + ')');
    for (const e of game.errors()) fail('the game logged ' + e);
    await context.close();

    // The cell escape, from a new player's storage, tap by tap.
    scenarioName = path.basename(scenarioFile);
    const escape = await browser.newContext(phone);
    const player = new Game(await escape.newPage());
    await player.open(url);
    if (await player.script(fs.readFileSync(scenarioFile, 'utf8').split('\n'))) await player.screenshot('escaped');
    for (const e of player.errors()) fail('the game logged ' + e);
    await escape.close();
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) {
    console.log(failures.length + ' failed');
    process.exit(1);
  }
  console.log('browser: every step passed');
}

main().catch((e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
