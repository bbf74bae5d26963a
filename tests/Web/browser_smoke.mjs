// The web build end to end in headless Chromium: serves build/web on 127.0.0.1, loads the page,
// waits for the shop, taps the first machine with a synthetic touch, checks the screenshot with
// the native checker, stores the save through the page's pause hook, reloads and finds the save
// in the browser's IndexedDB. With --busy-save DIR it then loads that desktop save (a busy level)
// and measures the frame rate. --greeting X,Y is where a tap closes the greeting a new game opens
// with, before the machine's tap. Prints the measured figures and writes them as JSON.
//
//   node browser_smoke.mjs --site build/web --browser chromium-headless-shell
//     --checker build/debug/tests/petshop_check_screenshot --tap X,Y --out DIR
//     [--greeting X,Y] [--busy-save DIR] [--panel "DX DY W H RRGGBB PERCENT"] [--fixed "CHECKS"]
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync, brotliCompressSync, constants as zlibConstants } from 'node:zlib';

const USAGE = `usage: node browser_smoke.mjs --site DIR --browser PATH --checker PATH --tap X,Y --out DIR
  [--greeting X,Y] [--busy-save DIR] [--panel "DX DY W H RRGGBB PERCENT"] [--fixed "CHECKS"] [--timeout SECONDS]
`;

function parseArguments(argv) {
  // The panel's box as the native smoke test checks it (two thirds: a new game's tutorial hand lies over part).
  const options = { timeout: 240, panel: '-77 -235 160 70 36405A 65', fixed: '' };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${name} takes a value`);
      return argv[++i];
    };
    if (name === '--help') {
      process.stdout.write(USAGE);
      process.exit(0);
    } else if (name === '--site') options.site = resolve(value());
    else if (name === '--browser') options.browser = value();
    else if (name === '--checker') options.checker = resolve(value());
    else if (name === '--out') options.out = resolve(value());
    else if (name === '--busy-save') options.busySave = resolve(value());
    else if (name === '--panel') options.panel = value();
    else if (name === '--fixed') options.fixed = value();
    else if (name === '--timeout') options.timeout = Number(value());
    else if (name === '--tap' || name === '--greeting') {
      const match = /^(\d+),(\d+)$/.exec(value());
      if (!match) throw new Error(`${name} takes X,Y`);
      options[name.slice(2)] = { x: Number(match[1]), y: Number(match[2]) };
    } else throw new Error(`unknown option ${name}`);
  }
  for (const required of ['site', 'browser', 'checker', 'tap', 'out'])
    if (options[required] === undefined) throw new Error(`--${required} is required\n${USAGE}`);
  return options;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A static server for the site, on the loopback only; it logs what the page downloaded.
function serve(site) {
  const served = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = resolve(site, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(site + '/')) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    served.push({ path, bytes: body.length });
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': body.length, 'Cache-Control': 'no-store' });
    response.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({ server, served, port: server.address().port })));
}

// The DevTools protocol over the browser's pipe (file descriptors 3 and 4, NUL-separated JSON).
class Browser {
  constructor(path, timeoutMs) {
    this.profile = mkdtempSync(join(tmpdir(), 'petshop-chromium-'));
    const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${this.profile}`,
      '--remote-debugging-pipe', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--window-size=540,960', '--autoplay-policy=no-user-gesture-required'];
    // Chromium's sandbox refuses to start as root; only then is it switched off.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    // A process group of its own, so closing ends the browser's helper processes too.
    this.process = spawn(path, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    this.stderr = '';
    this.process.stderr.on('data', (chunk) => { this.stderr = (this.stderr + chunk).slice(-4000); });
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let pending = '';
    this.process.stdio[4].on('data', (chunk) => {
      pending += chunk.toString();
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve: ok, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
          else ok(message.result);
        } else if (message.method) for (const listener of this.listeners) listener(message);
      }
    });
    this.exited = new Promise((done) => this.process.on('exit', done));
    this.timeoutMs = timeoutMs;
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((ok, reject) => {
      this.waiting.set(id, { resolve: ok, reject });
      setTimeout(() => reject(new Error(`${method} had no answer`)), this.timeoutMs);
    });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 3000))]);
    } catch {
      // The browser may already be gone.
    }
    if (this.process.exitCode === null) this.process.kill('SIGKILL');
    await this.exited;
    try {
      process.kill(-this.process.pid, 'SIGKILL');
    } catch {
      // The group is already gone.
    }
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.warn(`web smoke: could not remove the browser's profile ${this.profile}: ${error.message}`);
    }
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled')
        this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      if (message.method === 'Runtime.exceptionThrown')
        this.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text));
    });
  }

  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`page: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Polls a page expression until it is true; fails with what the page said.
  async waitFor(expression, what, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      let failed = null;
      let done = false;
      try {
        failed = await this.evaluate('window.petshopStats && window.petshopStats.failed');
        done = !failed && (await this.evaluate(expression));
      } catch (error) {
        // While the page loads anew its old context is gone: ask again.
        if (!/navigated|context/i.test(error.message)) throw error;
      }
      if (failed) throw new Error(`the page failed while waiting for ${what}: ${failed}\n${this.console.join('\n')}`);
      if (done) return;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}\n${this.console.slice(-30).join('\n')}`);
      await sleep(200);
    }
  }

  async open(url) {
    await this.send('Page.navigate', { url });
    await this.waitFor('window.petshopStats && window.petshopStats.firstShopMs !== null', 'the first drawn shop', 180000);
  }

  async tap(x, y) {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(80);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot(file) {
    const shot = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(shot.data, 'base64'));
  }

  // The pause hook, as when the page is hidden; resolves once the browser's storage has the copy.
  async storeSave() {
    const before = await this.evaluate('Module.petshopStorage.syncs');
    await this.evaluate('petshopPage.setHidden(true), true');
    await this.waitFor(`Module.petshopStorage.syncs > ${before} && !Module.petshopStorage.running`, 'the save to be stored', 30000);
    const error = await this.evaluate('Module.petshopStorage.error');
    if (error) throw new Error(`storing the save failed: ${error}`);
    await this.evaluate('petshopPage.setHidden(false), true');
  }

  // The files IndexedDB holds for the data folder, read straight from the browser's storage.
  storedFiles() {
    return this.evaluate(`new Promise((done, fail) => {
      const open = indexedDB.open('/data');
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { done({}); return; }
        const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
        const files = {};
        const cursor = store.openCursor();
        cursor.onerror = () => fail(cursor.error);
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) { done(files); return; }
          files[at.key] = at.value.contents ? at.value.contents.length : -1;
          at.continue();
        };
      };
    })`);
  }
}

function sleep(ms) { return new Promise((done) => setTimeout(done, ms)); }

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function runChecker(checker, png, args) {
  const run = spawnSync(checker, [png, ...args], { encoding: 'utf8' });
  return { ok: run.status === 0, text: (run.stdout || '') + (run.stderr || '') };
}

// What the first screen downloads, raw and compressed as a web server would send it.
function downloadSizes(site) {
  const sizes = {};
  for (const name of ['index.html', 'petshop.js', 'petshop.wasm', 'petshop.data', 'manifest.webmanifest', 'icon-192.png']) {
    const body = readFileSync(join(site, name));
    sizes[name] = {
      bytes: body.length,
      gzip: gzipSync(body, { level: 9 }).length,
      brotli: brotliCompressSync(body, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  }
  const total = (key) => Object.values(sizes).reduce((sum, size) => sum + size[key], 0);
  return { files: sizes, bytes: total('bytes'), gzip: total('gzip'), brotli: total('brotli') };
}

// Opens a page in a browser of its own, phone-sized and with touch.
async function openPage(browser) {
  const target = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const page = new Page(browser, sessionId);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

// A desktop save of a busy level, put in a fresh browser's storage as the page keeps files there
// (emscripten's IndexedDB layout) before the game starts: the page must play it, which shows the
// format and passphrase are the desktop's. Returns the frame rate measured there.
async function measureBusyShop(options, url, figures) {
  const browser = new Browser(options.browser, options.timeout * 1000);
  try {
    const page = await openPage(browser);
    await page.send('Page.navigate', { url: url + 'manifest.webmanifest' });
    await sleep(500);
    const names = readdirSync(options.busySave).filter((name) => statSync(join(options.busySave, name)).isFile());
    const files = Object.fromEntries(names.map((name) => [name, [...readFileSync(join(options.busySave, name))]]));
    await page.evaluate(`new Promise((done, fail) => {
      const files = ${JSON.stringify(files)};
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => {
        const store = open.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        for (const name of Object.keys(files))
          store.put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(files[name]) }, '/data/' + name);
        transaction.oncomplete = () => done(true);
        transaction.onerror = () => fail(transaction.error);
      };
    })`);
    await page.open(url);
    await sleep(3000);
    const framesBefore = await page.evaluate('petshopStats.frames');
    const started = Date.now();
    await sleep(8000);
    const frames = (await page.evaluate('petshopStats.frames')) - framesBefore;
    figures.busyFps = Math.round((frames * 10000) / (Date.now() - started)) / 10;
    figures.busyShot = join(options.out, 'busy.png');
    await page.screenshot(figures.busyShot);
    figures.busyFirstShopMs = Math.round(await page.evaluate('petshopStats.firstShopMs'));
    console.log(`web smoke: the desktop save's shop runs at ${figures.busyFps} frames per second (${figures.busyShot})`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  mkdirSync(options.out, { recursive: true });
  const { server, port } = await serve(options.site);
  const url = `http://127.0.0.1:${port}/`;
  const browser = new Browser(options.browser, options.timeout * 1000);
  const figures = { url };
  try {
    const page = await openPage(browser);

    // 1. The first shop, and the tap on its first machine once the camera has settled.
    await page.open(url);
    figures.firstFrameMs = Math.round(await page.evaluate('petshopStats.firstFrameMs'));
    figures.firstShopMs = Math.round(await page.evaluate('petshopStats.firstShopMs'));
    if (options.greeting) {
      await sleep(2000);
      await page.tap(options.greeting.x, options.greeting.y);
    }
    const shopFrames = await page.evaluate('petshopStats.frames');
    const shopStarted = Date.now();
    await sleep(4000);
    figures.firstShopFps = Math.round(((await page.evaluate('petshopStats.frames')) - shopFrames) * 10000 / (Date.now() - shopStarted)) / 10;
    const untapped = join(options.out, 'untapped.png');
    await page.screenshot(untapped);
    await page.tap(options.tap.x, options.tap.y);
    await sleep(1500);
    const tapped = join(options.out, 'tapped.png');
    await page.screenshot(tapped);

    const [dx, dy, ...rest] = options.panel.split(/\s+/);
    const panel = ['--fill', String(options.tap.x + Number(dx)), String(options.tap.y + Number(dy)), ...rest];
    const fixed = options.fixed ? options.fixed.split(/\s+/) : [];
    const tappedCheck = runChecker(options.checker, tapped, ['--size', '540', '960', ...fixed, ...panel]);
    check(tappedCheck.ok, `the tapped page is wrong (${tapped}):\n${tappedCheck.text}`);
    const untappedCheck = runChecker(options.checker, untapped, panel);
    check(!untappedCheck.ok, `the machine panel's check passes on the page before the tap (${untapped})`);
    console.log(`web smoke: the tap at ${options.tap.x},${options.tap.y} opened the machine panel (${tapped})`);

    // 2. The save, stored through the pause hook, is in IndexedDB after a reload.
    await page.storeSave();
    await page.send('Page.reload', {});
    await page.waitFor('window.petshopStats && window.petshopStats.firstShopMs !== null', 'the shop after the reload', 180000);
    const files = await page.storedFiles();
    check(files['/data/pet.store'] > 0, `no save in the browser's storage after the reload: ${JSON.stringify(files)}`);
    const restored = await page.evaluate("FS.stat('/data/pet.store').size");
    check(restored === files['/data/pet.store'], `the restored save has ${restored} bytes, the stored one ${files['/data/pet.store']}`);
    console.log(`web smoke: after the reload the browser's storage holds the save (${restored} bytes)`);
    figures.storedFiles = files;

    if (options.busySave) await measureBusyShop(options, url, figures);
    figures.download = downloadSizes(options.site);
    figures.shots = { untapped, tapped };
    writeFileSync(join(options.out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
    console.log(`web smoke: first frame ${figures.firstFrameMs} ms, first shop ${figures.firstShopMs} ms after the page started; the first shop runs at ${figures.firstShopFps} frames per second`);
    console.log(`web smoke: download ${mb(figures.download.bytes)}, ${mb(figures.download.gzip)} gzip, ${mb(figures.download.brotli)} brotli`);
  } catch (error) {
    console.error(`web smoke: ${error.message}`);
    if (browser.stderr) console.error(`browser said:\n${browser.stderr}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

// Pipes the browser's helpers inherited must not keep node waiting once the test is done.
main()
  .then(() => process.exit(process.exitCode ?? 0))
  .catch((error) => {
    console.error(`web smoke: ${error.message}`);
    process.exit(1);
  });
