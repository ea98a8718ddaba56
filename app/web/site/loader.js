// The page's part of starting the game: check for WebGL2, show the download
// as it runs, hand the game its canvas and the options in the address, and
// show what went wrong if anything does.
(function () {
  'use strict';
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var problem = document.getElementById('problem');
  var loading = document.getElementById('loading');

  function fail(text) {
    document.getElementById('bar').style.display = 'none';
    statusLine.style.display = 'none';
    problem.style.display = 'block';
    problem.textContent = text;
    loading.style.display = 'flex';
  }

  var probe = document.createElement('canvas');
  if (!probe.getContext || !probe.getContext('webgl2')) {
    fail('This browser cannot show the game: it needs WebGL 2, which recent Chrome, Firefox, Edge and Safari all have. ' +
         'Try updating the browser, or turning on hardware acceleration in its settings.');
    return;
  }

  // Options a player may put in the address: ?seed=3&autopilot
  var query = new URLSearchParams(location.search);
  var args = [];
  var seed = query.get('seed');
  if (seed && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
  if (query.has('autopilot')) args.push('--autopilot');

  var noteTimer = 0;
  window.broadsideShowNote = function (text) {
    var note = document.getElementById('note');
    note.textContent = text;
    note.classList.add('shown');
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { note.classList.remove('shown'); }, 4000);
  };
  window.broadsideStarted = function () {
    window.broadsideStartedAt = performance.now();
    loading.style.display = 'none';
    document.body.classList.add('playing');
  };

  var progress = 0;
  function show(fraction, text) {
    progress = Math.max(progress, Math.min(1, fraction));
    fill.style.width = Math.round(progress * 100) + '%';
    if (text) statusLine.textContent = text;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) show(0.2 + 0.7 * Number(m[1]) / Number(m[2]), 'Loading the fleet…');
      else if (text) show(progress, 'Loading…');
      else show(1, 'Setting sail…');
    },
    monitorRunDependencies: function (left) { if (left === 0) show(0.95, 'Setting sail…'); },
    onAbort: function (what) { fail('The game stopped: ' + what + '. Reload the page to play again.'); },
  };
  window.addEventListener('error', function (e) {
    if (loading.style.display !== 'none') fail('The game could not start: ' + (e.message || 'unknown error'));
  });

  show(0.05, 'Loading…');
  var script = document.createElement('script');
  script.src = 'broadside.js';
  script.async = true;
  script.onerror = function () { fail('The game could not be downloaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
