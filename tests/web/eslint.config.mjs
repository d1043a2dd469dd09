// ESLint's recommended rules over the page's scripts, its tests and benchmarks (test.sh runs it).
// The page's scripts are libraries linked into scanfill.js by Emscripten: they name the runtime's
// own objects and each other's (Page, Teach, ...) without declaring them.
import js from '@eslint/js';
import globals from 'globals';

// What the Emscripten runtime gives a library, and the objects the page's libraries define.
const emscripten = {
  mergeInto: 'readonly',
  LibraryManager: 'readonly',
  Module: 'readonly',
  Asyncify: 'readonly',
  ENVIRONMENT_IS_WORKER: 'readonly',
  abort: 'readonly',
  wasmMemory: 'readonly',
  HEAPU8: 'readonly',
  HEAP32: 'readonly',
  HEAPU32: 'readonly',
  HEAPF64: 'readonly',
  UTF8ToString: 'readonly',
  stringToUTF8: 'readonly',
  ENVIRONMENT_IS_WEB: 'readonly',
  _scanfill_trace: 'readonly',
  _scanfill_replay: 'readonly',
  _scanfill_drawn_edges: 'readonly',
  _scanfill_check: 'readonly',
  _malloc: 'readonly',
  _free: 'readonly',
  Page: 'readonly',
  DataFile: 'readonly',
  Controls: 'readonly',
  FormFit: 'readonly',
  TakeAway: 'readonly',
  Teach: 'readonly',
  Replay: 'readonly',
  TraceWorker: 'readonly',
  ReplayWorker: 'readonly',
  EdgesTable: 'readonly',
  CloseUp: 'readonly',
  Draw: 'readonly',
  VertexList: 'readonly',
  Cases: 'readonly',
  Predict: 'readonly',
  Check: 'readonly',
  CheckWorker: 'readonly',
};

export default [
  js.configs.recommended,
  {
    files: ['site/**/*.js', 'web/**/*.js', 'platform/web/**/*.js', 'tests/web/presses_hooks.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.browser, ...emscripten}},
  },
  {
    files: ['site/service-worker.js'],
    languageOptions: {globals: {...globals.serviceworker}},
  },
  {
    // Tests and benchmarks run in Node, and hand functions to the page, which run there and name
    // what the page holds.
    files: ['**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: {...globals.node, ...globals.browser, ...emscripten, axe: 'readonly'},
    },
  },
  {
    files: ['tests/web/presses_hooks.js'],
    languageOptions: {globals: {Presses: 'readonly'}},
  },
];
