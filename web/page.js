// The phone page around the game: loading progress, full screen on the first touch, sound
// unlocked by that touch, sound stopped while the tab is hidden, the offline cache, and a
// few read-only hooks (Module.probe, Module.frameStats) for tests and measurements.
'use strict';

var pageStarted = performance.now();
var canvas = document.getElementById('canvas');
var lastError = '';

// Every audio context the game's sound makes, so the page can start, stop and resume them.
var audioContexts = [];
['AudioContext', 'webkitAudioContext'].forEach(function (name) {
  var Original = window[name];
  if (!Original) return;
  window[name] = function (options) {
    var context = new Original(options);
    audioContexts.push(context);
    return context;
  };
  window[name].prototype = Original.prototype;
});
function resumeSound() {
  audioContexts.forEach(function (c) {
    if (c.state === 'suspended') c.resume();
  });
}
function suspendSound() {
  audioContexts.forEach(function (c) {
    if (c.state === 'running') c.suspend();
  });
}

var Module = {
  canvas: canvas,
  print: function (text) {
    console.log(text);
  },
  printErr: function (text) {
    // The game's log goes to its error stream; only its warnings and errors are the page's too.
    if (/^\[(info|debug)\]/.test(text)) console.log(text);
    else console.warn(text);
    if (/harbour:|abort|error/i.test(text)) lastError = text;
  },
  setStatus: function (text) {
    var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (match) document.getElementById('progress').style.width = (100 * match[1] / match[2]) + '%';
    document.getElementById('status').textContent = text ? text.replace(/\s*\(.*\)$/, '…') : 'Starting…';
  },
  onRuntimeInitialized: function () {
    document.getElementById('loading').hidden = true;
    Module.startedAt = performance.now() - pageStarted;
  },
  onStopped: function () {
    showStopped(lastError || 'The game ended.');
  },
  onAbort: function (what) {
    showStopped(lastError || String(what));
  },
  // Read-only questions to the running game (engine/app/Probe.h); parsed JSON, or null.
  probe: function (question) {
    if (!Module.calledRun) return null;
    return JSON.parse(Module.ccall('engine_probe', 'string', ['string'], [question]));
  },
  frameStats: function () {
    if (!Module.calledRun) return null;
    var stats = JSON.parse(Module.ccall('engine_frame_stats', 'string', [], []));
    stats.pageStartedAt = pageStarted;
    return stats;
  },
  toggleFullscreen: function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else enterFullscreen();
  },
};

function showStopped(reason) {
  document.getElementById('reason').textContent = reason;
  document.getElementById('stopped').hidden = false;
}
document.getElementById('again').addEventListener('click', function () {
  location.reload();
});

// Phones only allow full screen and sound from inside a touch; the first one asks for both,
// and in full screen the phone may hold the game in landscape.
function enterFullscreen() {
  var root = document.documentElement;
  if (!root.requestFullscreen || document.fullscreenElement) return;
  root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
  }).catch(function () {});
}
var fullscreenAsked = false;
function onFirstTouch() {
  resumeSound();
  if (!fullscreenAsked && matchMedia('(pointer: coarse)').matches) {
    fullscreenAsked = true;
    enterFullscreen();
  }
}
['touchend', 'mouseup', 'keydown'].forEach(function (type) {
  window.addEventListener(type, onFirstTouch, { capture: true, passive: true });
});

// No pinch zoom, double-tap zoom, long-press menu or rubber-band scroll.
['gesturestart', 'gesturechange', 'dblclick', 'contextmenu'].forEach(function (type) {
  document.addEventListener(type, function (e) {
    e.preventDefault();
  });
});
document.addEventListener('touchmove', function (e) {
  e.preventDefault();
}, { passive: false });

// The game's own loop stops while the tab is hidden; its sound stops with it.
document.addEventListener('visibilitychange', function () {
  if (document.hidden) suspendSound();
  else resumeSound();
});

// Installable, and starts without a network once it has been opened.
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('harbour: no offline copy', err);
    });
  });
}
