// The form on a screen narrower than it, a phone's or a tablet's: the whole form is drawn smaller
// to fit the width there is, as one picture (a scale on its box), so that nothing of it lies
// beside the screen and nothing scrolls sideways. Its layout, and the canvas's pixels, stay as
// they are. The scale is also given to the form's style as --form-scale, by which button1's
// area to touch grows as the form is drawn smaller (page.css).

mergeInto(LibraryManager.library, {
  $FormFit: {
    // The scale the form is drawn at; at full size the page's style has nothing to change.
    scale: 1,

    fit: function() {
      var host = document.getElementById('form-host');
      var form = host.firstElementChild;
      // Until the program shows the form, its placeholder fits by its style alone.
      if (!form || !form.classList.contains('form')) return;
      var width = form.offsetWidth;
      var height = form.offsetHeight;
      var scale = Math.min(1, host.parentNode.clientWidth / width);
      if (scale == FormFit.scale) return;
      FormFit.scale = scale;
      var smaller = scale < 1;
      form.style.setProperty('--form-scale', scale);
      form.style.transform = smaller ? 'scale(' + scale + ')' : '';
      host.style.width = smaller ? width * scale + 'px' : '';
      host.style.height = smaller ? height * scale + 'px' : '';
    },

    // Fits the form when it is shown, and whenever the width around it changes.
    start: function() {
      var host = document.getElementById('form-host');
      new MutationObserver(FormFit.fit).observe(host, {childList: true});
      new ResizeObserver(FormFit.fit).observe(host.parentNode);
    },
  },
});
