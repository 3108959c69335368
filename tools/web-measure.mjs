// Measures the browser build (build-web/site, made by tools/web-build) the
// way a phone meets it, in headless Chromium at 390 x 844 CSS pixels x 3:
//   - the download: each file's size as served (gzip) and the sum;
//   - the first frame: milliseconds from the start of navigation to the
//     first drawn frame;
//   - level 1's frames: the bot plays it (?autoplay=1&levels=1&seed=1) for
//     the given seconds after the level starts; the frames' interval (what
//     the player sees) and work (the engine's frame on the main thread,
//     drawing calls included) in ms, mean, median and 95th percentile.
//
//   node tools/web-measure.mjs [--seconds S] [--density D]
import { readFile, readdir, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { loadGame, newProfile, openBrowser, phone, repo, servePage, waitForState, component } from '../tests/web/browser.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}
const seconds = option('--seconds', 20);
const density = option('--density', phone.deviceScaleFactor);

const site = join(repo, 'build-web', 'site');
let total = 0;
for (const name of (await readdir(site)).sort()) {
  const body = await readFile(join(site, name));
  const served = gzipSync(body, { level: 9 }).length;
  total += served;
  console.log(`download: ${name} ${(body.length / 1e6).toFixed(2)} MB, ${(served / 1e6).toFixed(2)} MB gzip`);
}
console.log(`download: ${(total / 1e6).toFixed(2)} MB gzip in all`);

const server = await servePage();
const profile = await newProfile();
const browser = await openBrowser(profile, { ...phone, deviceScaleFactor: density });
try {
  const { page } = browser;
  await loadGame(page, server.url, '?autoplay=1&levels=1&seed=1');
  console.log(`first frame: ${Math.round(await page.evaluate(() => window.trackguardFirstFrameMs))} ms after navigation`);
  await waitForState(page, 'level 1 to start', (d) => component(d, 'GameManager', 'GameManager').gameState === 'Ready');
  await page.evaluate(() => window.Module.ccall('tgFrameStatsReset', null, [], []));
  await page.waitForTimeout(seconds * 1000);
  const stats = await page.evaluate(() => window.trackguard.frameStats());
  const dump = await page.evaluate(() => window.trackguard.stateDump());
  const f = (s) => `mean ${s.mean.toFixed(1)}, p50 ${s.p50.toFixed(1)}, p95 ${s.p95.toFixed(1)}`;
  console.log(`level 1, ${stats.frames} frames at ${dump.app.screen.join('x')} pixels:`);
  console.log(`  interval ms: ${f(stats.intervalMs)}`);
  console.log(`  work ms:     ${f(stats.workMs)}`);
} finally {
  await browser.context.close();
  server.stop();
  await rm(profile, { recursive: true, force: true });
}
