// "Cases": the cases that teach, from examples/ as the site was built (examples/cases.txt names
// them, in order: the file, a title, the sentence of what to look for), each an option of the
// choice, with its file's text. Choosing one puts its text in place of data.txt, as a link's is:
// the text in place before it is offered back ("Restore my text"), and stays the text kept until
// the case's is edited. Its sentence shows above the close-up while its text is in place.

mergeInto(LibraryManager.library, {
  $Cases__deps: ['$Controls', '$DataFile', '$CloseUp'],
  $Cases: {
    // The bytes of the case in place, as it was opened.
    placed: null,

    open: function(option) {
      var editor = Controls.element('editor');
      // Cases opened one after the other offer back the text from before the first of them.
      var before = DataFile.bytes === Cases.placed ? Controls.restorable : editor.value;
      var from = DataFile.bytes === Cases.placed ? Controls.restoreFrom : 'the case';
      ++Controls.latest;
      var bytes = (Cases.placed = new TextEncoder().encode(option.dataset.text));
      Controls.placeShown(bytes, 'the case "' + option.text + '" (' + option.value + ')', false);
      var note = Controls.element('case-note');
      note.textContent = option.text + ': ' + option.dataset.note;
      note.hidden = false;
      if (before != null && before != editor.value) Controls.offerRestore(before, from);
      // The whole area shows, where the case lies.
      CloseUp.setZoom(0);
    },

    // Once another text is in place, the case's sentence no longer applies.
    left: function() {
      if (DataFile.bytes === Cases.placed) return;
      Controls.element('case-note').hidden = true;
      Controls.element('case').value = '';
    },

    start: function() {
      Controls.placedTold.push(Cases.left);
      var choice = Controls.element('case');
      choice.disabled = false;
      choice.addEventListener('change', function() {
        if (choice.value) Cases.open(choice.selectedOptions[0]);
      });
    },
  },
});
