// The least program a page can start as the site starts scanfill: built by Emscripten with the
// same link options, loaded the same way, it does nothing but put a canvas the size of the
// drawing area and a button that clears it where the page keeps the form. bench/web_pace.mjs
// times its start-up beside the site's and the control page's: what starting any program costs
// before it has done anything of its own.
#include <emscripten.h>

int main() {
  EM_ASM({
    var client = document.createElement('div');
    client.className = 'client';
    var canvas = document.createElement('canvas');
    canvas.width = 648;
    canvas.height = 392;
    var button = document.createElement('button');
    button.textContent = 'button1';
    button.onclick = function() {
      var context = canvas.getContext('2d');
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, 648, 392);
    };
    client.append(canvas, button);
    (document.getElementById('form-host') || document.body).replaceChildren(client);
  });
  return 0;
}
