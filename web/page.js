// The phone page around the game: loading progress, full screen on the first touch, sound
// unlocked by that touch, sound stopped while the tab is hidden, typing through the phone's
// keyboard, the offline cache, and a few read-only hooks (Module.probe, Module.frameStats)
// for tests and measurements.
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

// Typing. While the game wants text (a text field is being edited) the hidden input holds
// the focus, so a phone opens its on-screen keyboard, and what is typed there goes to the
// game as text events (engine_text_event: 0 types text, 1 erases a character, 2 finishes).
// The game only types and erases at the end of its text, so a change of the input's value
// is sent as erasing back to where the old and new values part, then typing the rest of
// the new one; that also follows a keyboard that rewrites a whole word as it guesses.
var textInput = document.getElementById('text-input');
var textWanted = false;
var textSent = ''; // the input's value as the game has been told it
var blurring = false; // a blur the page makes is not the player putting the keyboard away
function sendText(kind, text) {
  if (Module.calledRun) Module.ccall('engine_text_event', null, ['number', 'string'], [kind, text]);
}
function blurTextInput() {
  blurring = true;
  textInput.blur();
  blurring = false;
}
// Called by the game's window whenever it starts or stops wanting text. Browsers that let a
// focus just after a tap open the keyboard do so here; the others open it on the next tap.
Module.setTextInput = function (wanted) {
  textWanted = wanted;
  textInput.value = textSent = '';
  if (wanted) textInput.focus({ preventScroll: true });
  else blurTextInput();
};
// A tap while text is wanted focuses the input from inside the touch, which every phone
// takes as the player's wish for the keyboard; focusing it again reopens a keyboard that
// was put away.
['touchend', 'mouseup'].forEach(function (type) {
  window.addEventListener(type, function () {
    if (!textWanted) return;
    if (document.activeElement === textInput) blurTextInput();
    textInput.focus({ preventScroll: true });
  }, { capture: true, passive: true });
});
textInput.addEventListener('input', function () {
  var before = Array.from(textSent), after = Array.from(textInput.value), same = 0;
  while (same < before.length && same < after.length && before[same] === after[same]) same++;
  for (var i = same; i < before.length; i++) sendText(1, '');
  if (same < after.length) sendText(0, after.slice(same).join(''));
  textSent = textInput.value;
});
textInput.addEventListener('keydown', function (e) {
  if (e.isComposing || e.keyCode === 229) return; // the keyboard is still composing a word
  if (e.key === 'Enter') {
    e.preventDefault();
    sendText(2, '');
  } else if (e.key === 'Backspace' && textInput.value === '') {
    // Nothing in the input to erase: the erase goes to the text the field held before.
    sendText(1, '');
  }
});
// The phone's own done button, or the page put away, ends the edit.
textInput.addEventListener('blur', function () {
  if (textWanted && !blurring) sendText(2, '');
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
