// The list "Vertices", shown while Draw is pressed: every vertex of the drawing's loops (draw.js)
// with its x and y as number fields, so that everything drawing does can be done from the
// keyboard and heard, no dragging needed. A vertex's button chooses it; the arrow keys on it move
// it a pixel (ten with Shift), Delete removes it; a field changed moves it there. "Add vertex"
// places one after the chosen vertex (half-way to the next, or a little to the right of the last),
// else at the end of the loop being drawn, else as the first of a new loop at the close-up's
// centre; "Close loop" closes the loop being drawn. Each change is said in one line (Draw.say).

mergeInto(LibraryManager.library, {
  $VertexList__deps: ['$Draw', '$CloseUp'],
  $VertexList: {
    // The vertex of each row of the table, {loop, vertex}.
    at: [],

    // Brings the table up to date, row by row: a row keeps its fields, and the focus, while the
    // vertices it shows stay where they were in the list.
    show: function() {
      var body = Draw.element('vertices-body');
      var at = (VertexList.at = []);
      Draw.loops.forEach(function(
          loop, l) { loop.v.forEach(function(v, i) { at.push({loop: l, vertex: i}); }); });
      while (body.rows.length > at.length) body.lastChild.remove();
      while (body.rows.length < at.length) body.append(VertexList.row(body.rows.length));
      var c = Draw.chosen;
      at.forEach(function(a, j) {
        var row = body.rows[j];
        var name = Draw.name(a.loop, a.vertex);
        var v = Draw.loops[a.loop].v[a.vertex];
        var button = row.cells[0].firstChild;
        button.textContent = name[0].toUpperCase() + name.slice(1);
        button.setAttribute(
            'aria-pressed', String(!!c && c.loop == a.loop && c.vertex == a.vertex));
        [v.x, v.y].forEach(function(value, k) {
          var field = row.cells[k + 1].firstChild;
          field.setAttribute('aria-label', 'xy'[k] + ' of ' + name);
          if (field.value !== String(value)) field.value = value;
        });
      });
      Draw.element('vertices-caption').textContent =
          'Vertices' + (at.length ? '' : ': none yet. Add vertex, or click in the close-up.');
    },

    // A row of the table: the vertex's button, its x and its y.
    row: function(j) {
      var row = document.createElement('tr');
      var head = document.createElement('th');
      head.scope = 'row';
      var button = document.createElement('button');
      button.type = 'button';
      button.addEventListener('click', function() {
        var a = VertexList.at[j];
        var c = Draw.chosen;
        Draw.choose(c && c.loop == a.loop && c.vertex == a.vertex ? null : a);
      });
      button.addEventListener('keydown', function(event) {
        if (!/^(Arrow|Delete|Backspace)/.test(event.key)) return;
        Draw.chosen = VertexList.at[j];
        if (Draw.key(event)) event.preventDefault();
      });
      head.append(button);
      row.append(head);
      for (var k = 0; k < 2; ++k) {
        var cell = document.createElement('td');
        var field = document.createElement('input');
        field.type = 'number';
        field.step = 'any';
        field.addEventListener('change', function() { VertexList.typed(j); });
        cell.append(field);
        row.append(cell);
      }
      return row;
    },

    // A field of row j changed: the vertex moves there, where both are numbers.
    typed: function(j) {
      var a = VertexList.at[j];
      var cells = Draw.element('vertices-body').rows[j].cells;
      var x = cells[1].firstChild.value;
      var y = cells[2].firstChild.value;
      if (x === '' || y === '' || !isFinite(x) || !isFinite(y)) {
        VertexList.show();
        return Draw.say('x and y are numbers, in pixels of the drawing area.');
      }
      var v = Draw.loops[a.loop].v[a.vertex];
      if (Number(x) !== v.x || Number(y) !== v.y) {
        Draw.move(a.loop, a.vertex, {x: Number(x), y: Number(y)});
      }
    },

    add: function() {
      var c = Draw.chosen;
      var loop = c ? Draw.loops[c.loop] : Draw.open();
      var p = {x: Math.round(CloseUp.cx), y: Math.round(CloseUp.cy)};
      if (loop && loop.v.length) {
        var i = c ? c.vertex : loop.v.length - 1;
        var v = loop.v[i];
        var next = i + 1 < loop.v.length || loop.closed ? loop.v[(i + 1) % loop.v.length] : null;
        p = next ? Draw.snap({x: (v.x + next.x) / 2, y: (v.y + next.y) / 2}) :
                   {x: v.x + 20, y: v.y};
        if (!c) Draw.chosen = {loop: Draw.loops.indexOf(loop), vertex: i};
      }
      Draw.place(p, true);
    },

    start: function() {
      var on = function(id, action) { Draw.element(id).addEventListener('click', action); };
      on('add-vertex', VertexList.add);
      on('remove-vertex', Draw.remove);
      on('close-loop', Draw.close);
    },
  },
});
