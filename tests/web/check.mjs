// The effects' pages in headless Chromium (Debian's), driven through puppeteer-core.
// Usage: node check.mjs BASE_URL OUT_DIR EFFECT...   (pictures at fixed times go to OUT_DIR)
import puppeteer from 'puppeteer-core';
import { readFileSync, writeFileSync } from 'node:fs';

const [base, outDir, ...effects] = process.argv.slice(2);
let failures = 0;
const fail = (what) => { console.log(`FAIL: ${what}`); failures++; };

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// Opens a page and waits for frames; console errors and page errors are kept, and every line.
async function open(path, frames = 3, from = base) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const errors = [], said = [];
  page.on('console', (m) => {
    said.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(from + path);
  await page.waitForFunction((n) => (window.Module && Module.fxFrames) >= n, { timeout: 15000 },
                             frames);
  return { page, errors, said };
}

// The canvas's pixels: how many are lit, and a checksum.
const look = (page, x = 0, y = 0, w = 0, h = 0) => page.evaluate((x, y, w, h) => {
  const c = Module.canvas;
  const d = c.getContext('2d').getImageData(x, y, w || c.width, h || c.height).data;
  let lit = 0, sum = 0;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] | d[i + 1] | d[i + 2]) lit++;
    sum = (sum * 31 + d[i] + 7 * d[i + 1] + 13 * d[i + 2]) % 1000000007;
  }
  return { lit, sum };
}, x, y, w, h);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

for (const name of effects) {
  const { page, errors } = await open(`${name}.html`);
  // Music starts with a click (the beat's, the cube's, the gallery demo's), which browsers ask
  // for; until then their clock, the music's, stands still.
  if (name === 'beat' || name === 'cube' || name === 'gallery') await page.mouse.click(512, 384);
  await sleep(100);
  const first = await look(page);
  await sleep(400);
  const second = await look(page);
  const start = await page.evaluate(() => Module.fxFirstFrame);
  console.log(`${name}: first frame ${start.toFixed(0)} ms after the page's start, ` +
              `${first.lit} pixels lit`);
  if (errors.length) fail(`${name}: console errors ${errors.join(' | ')}`);
  if (first.lit < 100) fail(`${name}: the canvas is blank`);
  if (name !== 'sample' && first.sum === second.sum) fail(`${name}: the picture does not move`);
  // The build for the host: every core where it isolates the page, else one thread.
  const [threaded, isolated] = await page.evaluate(() => [Module.fxThreaded, self.crossOriginIsolated]);
  if (threaded !== isolated) fail(`${name}: threaded ${threaded} on a page ${isolated ? '' : 'not '}isolated`);
  await page.close();
}

// Every core where the host isolates the page (as web.sh's does): the cube's rows are drawn by the
// workers too. On a plain static host (FX_PLAIN_URL) the page runs on one thread, drawing, and
// says so on the console. (That a mesh's picture is the same on any count of threads is the kit's
// own test: the cube's time here follows its music, which the browser may have started.)
const plainBase = process.env.FX_PLAIN_URL;
if (effects.includes('cube') && plainBase) {
  const cores = await (async () => {
    const { page } = await open('cube.html');
    const seen = await page.evaluate(() => [self.crossOriginIsolated, navigator.hardwareConcurrency,
                                            PThread.runningWorkers.length]);
    await page.close();
    return seen;
  })();
  console.log(`cube, isolated: ${cores[2]} worker threads running, ${cores[1]} processors`);
  if (!cores[0]) fail('cube: the page served as web.sh serves it is not isolated');
  if (cores[1] > 1 && cores[2] < 1) fail('cube: no worker thread draws on an isolated page');
  const { page, errors, said } = await open('cube.html', 3, plainBase);
  const one = await page.evaluate(() => [Module.fxThreaded, typeof PThread]);
  const word = said.find((l) => l.includes('runs on one thread'));
  console.log(`cube, plain host: ${word}`);
  if (one[0] !== false || one[1] !== 'undefined') fail('cube: a plain host\'s page is not the one-thread build');
  if (!word) fail('cube: a plain host\'s page does not say it runs on one thread');
  if (errors.length) fail(`cube, plain host: console errors ${errors.join(' | ')}`);
  await page.close();
}

// The sample: exactly its diagonal; Space shows the readout; a hidden page draws nothing.
if (effects.includes('sample')) {
  const { page } = await open('sample.html');
  const diagonal = await page.evaluate(() => {
    const d = Module.canvas.getContext('2d').getImageData(0, 0, 320, 240).data;
    let wrong = 0;
    for (let y = 0; y < 240; y++)
      for (let x = 0; x < 320; x++) {
        const lit = d[(y * 320 + x) * 4] > 0;
        if (lit !== (x === y)) wrong++;
      }
    return wrong;
  });
  if (diagonal !== 0) fail(`sample: ${diagonal} pixels off the diagonal`);
  await page.keyboard.press('Space');
  await sleep(300);
  const corner = await look(page, 0, 0, 60, 8);
  console.log(`sample: lit in the readout's corner after Space: ${corner.lit}`);
  if (corner.lit <= 8 + 20) fail('sample: Space did not show the readout');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(200);
  const before = await page.evaluate(() => Module.fxFrames);
  await sleep(700);
  const after = await page.evaluate(() => Module.fxFrames);
  console.log(`sample: frames drawn while hidden: ${after - before}`);
  if (after !== before) fail('sample: a hidden page went on drawing');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(400);
  if ((await page.evaluate(() => Module.fxFrames)) === after) fail('sample: no frames once visible');
  await page.close();
}

// The beat: "click to start" until a click, then its music plays in a running AudioContext and
// the effect's time follows it.
if (effects.includes('beat')) {
  const { page, errors } = await open('beat.html');
  const note = () => page.evaluate(() => {
    const n = document.getElementById('start');
    return n && n.style.display !== 'none' ? n.textContent : '';
  });
  const state = () => page.evaluate(() => Module.fxAudio && Module.fxAudio.context.state);
  const before = await note();
  console.log(`beat: before a click the page says "${before}", its audio is ${await state()}`);
  if ((await state()) !== 'running' && before !== 'click to start')
    fail('beat: the page does not ask for a click to start its music');
  await page.mouse.click(512, 384);
  for (let i = 0; i < 40 && (await state()) !== 'running'; i++) await sleep(50);
  console.log(`beat: after a click its audio is ${await state()}, the page says "${await note()}"`);
  if ((await state()) !== 'running') fail('beat: the AudioContext is not running after a click');
  if (await note()) fail('beat: "click to start" is still shown');
  const heard = () => page.evaluate(() => Module.fxAudio.context.currentTime);
  const a = await look(page), t0 = await heard();
  await sleep(600);
  const b = await look(page), t1 = await heard();
  console.log(`beat: the audio clock ran ${(t1 - t0).toFixed(2)} s over 0.6 s`);
  if (!(t1 - t0 > 0.3)) fail('beat: the audio clock does not run');
  if (a.sum === b.sum) fail('beat: the picture does not follow the music');
  if (errors.length) fail(`beat: console errors ${errors.join(' | ')}`);
  await page.close();
}

// The zoomer: its texture built into the page, and 320 x 200 shown at 4:3, 960 x 720.
if (effects.includes('zoomer')) {
  const { page, errors } = await open('zoomer.html');
  const size = await page.evaluate(() => [Module.canvas.style.width, Module.canvas.style.height]);
  console.log(`zoomer: the canvas is shown at ${size.join(' x ')}`);
  if (size[0] !== '960px' || size[1] !== '720px') fail('zoomer: not shown at 4:3, 960 x 720');
  if (errors.length || (await page.$eval('#box', (b) => b.textContent)))
    fail('zoomer: it did not start with its texture');
  await page.close();
}

// A probe's page, once it has drawn that many frames, and every line it has said so far.
async function probe(name, frames) {
  const said = [];
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.on('console', (m) => said.push(m.text()));
  await page.goto(base + `probes/${name}.html`);
  await page.waitForFunction((n) => window.Module && Module.fxFrames >= n, { timeout: 15000 },
                             frames);
  return { page, said };
}

// The whole gallery's checks (a release's folder holds one page): the probes, the bad ?time=
// and the page opened as a file.
const whole = effects.includes('sample');

// The probes: files built into the page read back byte for byte; keys, characters, the pointer
// in frame pixels (320 x 200 at 3x: 960 x 600 at 32, 84), a click and the wheel reach the effect.
if (whole) {
  const { page, said } = await probe('datacheck', 1);
  const expected = readFileSync(`${outDir}/data-expected`, 'utf8').trim().split('\n');
  const got = said.filter((l) => /^(data|unknown|end)/.test(l));
  if (JSON.stringify(got) !== JSON.stringify(expected))
    fail(`datacheck: the page read back\n${got.join('\n')}\ninstead of\n${expected.join('\n')}`);
  else console.log(`datacheck: ${got.length - 2} files read back byte for byte in the page`);
  await page.close();
}
if (whole) {
  const { page, said } = await probe('input', 2);
  const heard = async (line) => {
    for (let i = 0; i < 50 && !said.includes(line); i++) await sleep(50);
    if (!said.includes(line)) fail(`input: the effect never read "${line}"; it read ${said.slice(-8).join(' | ')}`);
  };
  await page.mouse.move(32 + 3 * 100 + 1, 84 + 3 * 50 + 1);
  await heard('mouse 1 100 50 buttons 0');
  await page.mouse.move(10, 10);
  await heard('mouse 0 -8 -25 buttons 0');
  await page.mouse.move(32 + 3 * 319 + 2, 84 + 3 * 199 + 2);
  await heard('mouse 1 319 199 buttons 0');
  await page.keyboard.down('KeyK');
  await heard('pressed 75 down 1');
  await heard('char 107');
  await page.keyboard.up('KeyK');
  await heard('released 75');
  await page.mouse.down();
  await heard('mouse 1 319 199 buttons 1');
  await page.mouse.up();
  await page.mouse.wheel({ deltaY: -100 });
  await heard('wheel 1');
  console.log('input: keys, a character, the pointer, a click and the wheel reached the effect');
  await page.close();
}

// A bad ?time= is said on the page; a page opened as a file says it must be served.
for (const bad of whole ? ['abc', '-1', '4294969296'] : []) {
  const { page } = await open(`sample.html?time=${bad}`);
  const box = await page.$eval('#box', (b) => b.textContent);
  if (!box.includes(`not "${bad}"`)) fail(`?time=${bad} was not said on the page: "${box}"`);
  await page.close();
}
if (whole) {
  const page = await browser.newPage();
  await page.goto(`file://${process.cwd()}/out/web/sample.html`);
  await sleep(300);
  const box = await page.$eval('#box', (b) => b.textContent);
  console.log(`sample.html as a file says: ${box.trim()}`);
  if (!box.includes('bash scripts/web.sh')) fail('the page opened as a file does not say how to serve it');
  await page.close();
}

// Pictures at 2 s, for comparing with the native renderer's.
for (const name of effects) {
  const { page } = await open(`${name}.html?time=2000`);
  const png = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  writeFileSync(`${outDir}/${name}-2.png`, Buffer.from(png.split(',')[1], 'base64'));
  await page.close();
}

await browser.close();
console.log(failures ? `${failures} failed` : 'all pages passed');
process.exit(failures ? 1 : 0);
