// A recording played in Chromium's <video>: the frame at a time, drawn into a canvas, saved as a
// PNG. The video comes in as a blob, so that seeking needs nothing of the server (Python's does
// not answer range requests, and Chromium cannot seek a stream it cannot fetch in parts).
// Usage: node video.mjs PAGE_URL VIDEO_NAME SECONDS OUT.png gpu|software
import puppeteer from 'puppeteer-core';
import { writeFileSync } from 'node:fs';

const [url, video, seconds, out, path] = process.argv.slice(2);
// The two ways Chromium turns the decoded picture into RGB: on the graphics processor (here
// SwiftShader's, as a machine with a GPU does), or in software (libyuv), as with no GPU at all.
const args = ['--no-sandbox', '--no-first-run', '--disable-background-networking'];
args.push(...(path === 'gpu' ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader']
                             : ['--disable-gpu']));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
  const page = await browser.newPage();
  await page.goto(url);
  const picture = await page.evaluate(async (video, seconds) => {
    const v = document.createElement('video');
    v.muted = true;
    const blob = await (await fetch(video)).blob();
    v.src = URL.createObjectURL(blob);
    await new Promise((ok, bad) => { v.onloadeddata = ok; v.onerror = () => bad(String(v.error?.message)); });
    v.currentTime = seconds;
    await new Promise((ok) => { v.onseeked = ok; });
    if (Math.abs(v.currentTime - seconds) > 1e-6) throw new Error(`seeked to ${v.currentTime}`);
    // Seeked is said before the software path has the frame on a busy machine: wait for it.
    for (let i = 0; i < 100 && v.readyState < 2; i++) await new Promise((ok) => setTimeout(ok, 20));
    const c = document.createElement('canvas');
    c.width = v.videoWidth;
    c.height = v.videoHeight;
    c.getContext('2d').drawImage(v, 0, 0);
    return c.toDataURL('image/png');
  }, video, Number(seconds));
  writeFileSync(out, Buffer.from(picture.split(',')[1], 'base64'));
} finally {
  await browser.close();
}
