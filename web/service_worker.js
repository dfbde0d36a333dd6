"use strict";
// Keeps the game's page on the device, so that after one visit it starts and plays without a
// network. Each build has a cache of its own, named after the build (tools/web.sh stamps the name
// and every file's hash in here). A new build is cached whole, every file checked against its
// hash, before it replaces the old one; a page asks for its files with its build's name and
// gets them from that build's cache only, so one page never mixes two builds.
const build = "@CHALKBOARD_BUILD@";
const files = {
@CHALKBOARD_BUILD_FILES@};
const cacheName = "chalkboard-" + build;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// One file of this build, from the HTTP cache when it still holds this build's, else from the
// server; a file that is not this build's (the server has a newer one) fails the install.
async function fetchChecked(name) {
  for (const mode of ["default", "reload"]) {
    const response = await fetch(new URL(name, scope), { cache: mode });
    if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", body)) === files[name]) return response;
  }
  throw new Error(`${name} on the server is not build ${build}`);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const fetched = await Promise.all(Object.keys(files).map(async (name) => [name, await fetchChecked(name)]));
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(fetched.map(([name, response]) => cache.put(new URL(name, scope), response)));
    } catch (err) {
      // No room for the whole build (the device is full): keep none of it.
      await caches.delete(cacheName);
      throw err;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("chalkboard-") && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The file and the build a request is for: the page names its build in what it asks for
// (?build=); the page itself, under any address in the scope, is this worker's build.
function requestedFile(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const path = url.pathname.slice(scope.pathname.length);
  const name = request.mode === "navigate" || path === "" ? "index.html" : path;
  if (!(name in files)) return null;
  return { name, build: url.searchParams.get("build") || build };
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const file = requestedFile(event.request);
  if (!file) return;
  event.respondWith((async () => {
    const cached = await caches.match(new URL(file.name, scope), { cacheName: "chalkboard-" + file.build });
    if (cached) return cached;
    // An older page whose build is gone: its files are no longer to be had.
    if (file.build !== build) return new Response(`build ${file.build} was replaced by ${build}`, { status: 410 });
    return fetch(event.request);
  })());
});
