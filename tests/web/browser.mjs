// What the browser tests share: the served page, a headless Chromium of the
// system's driven by Playwright, a finger on its touch screen, and the
// page's view of the game (window.trackguard, see src/platform/web/Page.js).
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repo = fileURLToPath(new URL('../..', import.meta.url));
// Screenshots and logs of a run; the web stage of ./test names it.
export const outputDir = process.env.TG_WEB_TEST_OUTPUT || join(repo, 'build-web', 'test-output');

// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The browser: TG_CHROMIUM, else chromium on PATH.
function chromiumPath() {
  if (process.env.TG_CHROMIUM) return process.env.TG_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    if (dir && existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (tools/install-deps installs it; TG_CHROMIUM names another)');
}

// Serves build-web/site on a free port of 127.0.0.1 until stop().
export async function servePage() {
  const server = spawn(process.execPath, [join(repo, 'tools', 'web-serve.mjs'), '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = /serving (http:\/\/\S+)/.exec(seen);
      if (match) resolve(match[1]);
    });
    server.on('exit', (code) => reject(new Error(`the page server ended with ${code}`)));
  });
  return { url, stop: () => server.kill('SIGTERM') };
}

// A browser profile of its own, kept across the pages opened on it, so that
// saved progress (IndexedDB) survives as it would for a player.
export async function newProfile() {
  await mkdir(outputDir, { recursive: true });
  return mkdtemp(join(tmpdir(), 'trackguard-browser-'));
}

// Opens the profile with the given device; console lines are kept in `lines`.
export async function openBrowser(profile, device) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    ...device,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return { context, page, lines };
}

// Loads the game and waits for its first drawn frame.
export async function loadGame(page, url, query = '') {
  await page.goto(url + query);
  await page.waitForFunction(() => window.trackguardFirstFrameMs !== undefined, null, { timeout: 120_000 });
}

export const stateDump = (page) => page.evaluate(() => window.trackguard.stateDump());

// Waits until the game has drawn `count` more frames: what a finger does
// between two frames reaches the game together, whatever the frame rate.
export async function waitFrames(page, count) {
  const drawn = () => page.evaluate(() => window.trackguard.frameStats().drawn);
  const until = (await drawn()) + count;
  await page.waitForFunction((n) => window.trackguard.frameStats().drawn >= n, until, { timeout: 60_000, polling: 20 });
}

// Polls the state dump until `check` returns something truthy; returns it.
export async function waitForState(page, what, check, timeoutMs = 120_000) {
  const until = Date.now() + timeoutMs;
  let dump;
  while (Date.now() < until) {
    dump = await stateDump(page);
    const found = check(dump);
    if (found) return found;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last log: ${JSON.stringify(dump && dump.log)}`);
}

// Where the UI element or world entity of that name shows, once it does.
export async function locate(page, kind, name, timeoutMs = 60_000) {
  const handle = await page.waitForFunction(([k, n]) => window.trackguard.locate(k, n), [kind, name], {
    timeout: timeoutMs,
    polling: 100,
  });
  return handle.jsonValue();
}

// The first component of that type on the entity at `path`.
export function component(dump, path, type) {
  const entity = dump.entities[path];
  return entity && entity.components.find((c) => c.type === type);
}

// Real touch events through the browser's input pipeline (what a phone's
// screen sends): one finger, or more when a move lists more points.
export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }
  down(at) {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  }
  move(at, others = []) {
    const points = [{ x: at.x, y: at.y, id: 1 }, ...others.map((o, i) => ({ x: o.x, y: o.y, id: 2 + i }))];
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points });
  }
  up() {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(at) {
    await this.down(at);
    await waitFrames(this.page, 1);
    await this.up();
  }
}
