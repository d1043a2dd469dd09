// Drawing a polygon in the close-up (closeup.js): while "Draw" is pressed, a click or a tap places
// a vertex of the loop being drawn, a vertex is dragged to move it or chosen by a click, and the
// keys close the loop (Enter), drop it (Escape), remove the chosen vertex (Delete) and move it (the
// arrows); the list "Vertices" (vertex_list.js) does the same without a pointer.
//
// What is drawn is data.txt's text, and what is typed is what is drawn. Each change rewrites the
// text from the loops, one line an edge in the order drawn, its lower endpoint (the larger y) first
// so that it takes part, a horizontal edge in the order drawn, numbers as String writes them, the
// shortest text that reads back as the same double; an edge the change did not touch keeps its
// endpoints in the order they were written. Any other text put in place (typed, a file, a link, a
// case) is read by the fill itself (web/drawn_edges.cpp) and joined into loops where its edges
// join: each edge begins where the one before ends, a loop ends where it began, and the last loop
// may be open, still being drawn. Where they do not join, they are shown as they are, and drawing
// starts a new polygon in their place, the text it replaced offered back ("Restore my text").
// Every change by drawing can be undone, back to the text last typed.

mergeInto(LibraryManager.library, {
  $Draw__deps: ['$Page', '$DataFile', '$Controls', '$CloseUp', '$VertexList'],
  $Draw: {
    on: false,
    // The loops, each {v: vertices {x, y}, first: for each edge k, from v[k] to v[k + 1], 1 where
    // its text begins at v[k + 1], closed}; only the last may be open.
    loops: [],
    // data.txt's records where they do not join into loops, else null; whether the bytes in place
    // are not shown as text, which cannot be drawn over.
    free: null,
    blocked: false,
    // The text that drawing over free edges replaced, offered back until the text is typed.
    replaced: null,
    // The chosen vertex, {loop, vertex}, or null.
    chosen: null,
    // Before each change by drawing: the text, the loops and the rest, to go back to.
    undos: [],
    // The vertex being dragged: {loop, vertex, id (the pointer's), saved (whether it has moved)}.
    dragging: null,
    // Set while drawing puts its own text in place, which needs no reading.
    writing: false,
    // Texts up to this many bytes are read for drawing, and their first `mostEdges` records.
    mostBytes: 100000,
    mostEdges: 1000,
    records: [],
    reading: 0,
    // What was said last of the edges the fill takes no part of.
    noted: '',

    element: function(id) { return document.getElementById(id); },

    // --- data.txt read ---------------------------------------------------------------------------

    // Something else put data.txt in place: it is read at the next frame, and drawing's changes
    // are no longer undone past it.
    placed: function() {
      if (Draw.writing) return;
      Draw.undos = [];
      Draw.replaced = null;
      if (!Draw.reading) Draw.reading = requestAnimationFrame(Draw.read);
    },

    // Reads data.txt's records as the fill reads them into Draw.records, [x1, y1, x2, y2, line,
    // kind] each, kind 0 for an edge that takes part, 1 horizontal, 2 listed upper endpoint
    // first. Returns whether the text was too large to read.
    readRecords: function() {
      var bytes = DataFile.bytes || [];
      Draw.records = [];
      // Bytes not shown as text in the editor cannot be drawn over: the editor has no text to
      // give back.
      Draw.blocked = bytes.length > 0 && !Controls.element('editor').value;
      var large = bytes.length > Draw.mostBytes;
      if (!large && !Draw.blocked) _scanfill_drawn_edges(Draw.mostEdges + 1);
      return large;
    },

    read: function() {
      Draw.reading = 0;
      var large = Draw.readRecords();
      var records = Draw.records;
      Draw.loops = (records.length <= Draw.mostEdges && Draw.join(records)) || [];
      // Too many edges, or too large a text, to draw by hand are free edges too, shown or not.
      Draw.free = Draw.loops.length || !(records.length || large) ? null : records;
      Draw.chosen = null;
      Draw.shown();
    },

    // The records as loops, or null where they do not join.
    join: function(records) {
      var loops = [];
      var at = function(r, i) { return {x: r[2 * i], y: r[2 * i + 1]}; };
      var on = function(p, r, i) { return p.x === r[2 * i] && p.y === r[2 * i + 1]; };
      for (var i = 0; i < records.length;) {
        var r = records[i];
        var next = records[i + 1];
        // A loop begins at the end of its first edge that the next edge does not share.
        var flip = next && !on(at(r, 1), next, 0) && !on(at(r, 1), next, 1) ? 1 : 0;
        var loop = {v: [at(r, flip), at(r, 1 - flip)], first: [flip], closed: false};
        loops.push(loop);
        for (++i; i < records.length && !loop.closed; ++i) {
          var v = loop.v;
          var end = v[v.length - 1];
          r = records[i];
          var from = on(end, r, 0) ? 0 : on(end, r, 1) ? 1 : -1;
          if (from < 0) return null;
          loop.first.push(from);
          var to = at(r, 1 - from);
          if (to.x === v[0].x && to.y === v[0].y) {
            loop.closed = true;
          } else {
            v.push(to);
          }
        }
      }
      return loops;
    },

    // --- data.txt written ------------------------------------------------------------------------

    // How many edges a loop has: one less than its vertices while it is open.
    edges: function(loop) { return loop.closed ? loop.v.length : loop.v.length - 1; },

    // The endpoints of edge k of a loop, its text's first endpoint first.
    ends: function(loop, k) {
      var v = loop.v;
      var p = v[k];
      var q = v[(k + 1) % v.length];
      return loop.first[k] ? [q, p] : [p, q];
    },

    text: function() {
      var text = '';
      Draw.loops.forEach(function(loop) {
        for (var k = 0; k < Draw.edges(loop); ++k) {
          var e = Draw.ends(loop, k);
          text += [e[0].x, e[0].y, e[1].x, e[1].y].join(' ') + '\n';
        }
      });
      return text;
    },

    // Edge k of a loop, changed: its lower endpoint first; a horizontal one as it was, or in the
    // order drawn if new.
    orient: function(loop, k) {
      var v = loop.v;
      var p = v[k];
      var q = v[(k + 1) % v.length];
      if (p.y != q.y) loop.first[k] = q.y > p.y ? 1 : 0;
      if (loop.first[k] === undefined) loop.first[k] = 0;
    },

    // Where the page is now, to go back to.
    state: function() {
      return {
        text: Controls.element('editor').value,
        loops: structuredClone(Draw.loops),
        free: Draw.free,
        replaced: Draw.replaced,
        chosen: Draw.chosen,
        restorable: Controls.restorable,
        from: Controls.restoreFrom,
      };
    },

    // Keeps where the page is before a change by drawing. Drawing over free edges replaces them.
    save: function() {
      Draw.undos.push(Draw.state());
      if (Draw.free) {
        Draw.replaced = Controls.element('editor').value;
        Draw.free = null;
      }
    },

    // Puts `text` in the editor and in place, as typed text is, and reads it back for drawing.
    putText: function(text) {
      Draw.writing = true;
      Controls.element('editor').value = text;
      Controls.placeTyped();
      Draw.writing = false;
      Draw.readRecords();
    },

    // Puts the loops' text in place, and says what changed.
    write: function(said) {
      Draw.putText(Draw.text());
      if (Draw.replaced != null) Controls.offerRestore(Draw.replaced, 'the drawing');
      Draw.shown();
      if (said) Draw.say(said);
    },

    undo: function() {
      var back = Draw.undos.pop();
      if (!back) return Draw.say('Nothing drawn to undo.');
      Draw.loops = back.loops;
      Draw.free = back.free;
      Draw.replaced = back.replaced;
      Draw.chosen = back.chosen;
      Draw.dragging = null;
      Draw.putText(back.text);
      Controls.offerRestore(back.restorable, back.from);
      Draw.shown();
      Draw.say('Undone: ' + back.what);
    },

    // --- Changes ---------------------------------------------------------------------------------

    // A vertex's name: its number in its loop, and the loop's where there are several.
    name: function(l, i) {
      return (Draw.loops.length > 1 ? 'loop ' + (l + 1) + ', ' : '') + 'vertex ' + (i + 1);
    },
    point: function(p) { return p.x + ', ' + p.y; },

    // Records what a change was, for Undo to say, and writes its text.
    done: function(said) {
      Draw.undos[Draw.undos.length - 1].what = said;
      Draw.write(said);
    },

    // The loop being drawn, or null.
    open: function() {
      var last = Draw.loops[Draw.loops.length - 1];
      return last && !last.closed ? last : null;
    },

    // Places a vertex after the chosen one, or at the end of the loop being drawn, or as the first
    // of a new loop; chooses it if `choose`.
    place: function(p, choose) {
      if (Draw.blocked) {
        return Draw.say(
            'data.txt in place is not text shown in its editor: type there, or open a case, ' +
            'to draw.');
      }
      Draw.save();
      var c = Draw.chosen;
      var loop = c ? Draw.loops[c.loop] : Draw.open();
      if (!loop) Draw.loops.push(loop = {v: [], first: [], closed: false});
      var l = Draw.loops.indexOf(loop);
      var i = c ? c.vertex + 1 : loop.v.length;
      loop.v.splice(i, 0, p);
      if (loop.v.length > 1) {
        // The edge into the new vertex takes the place of the one it splits, if any.
        var k = Math.max(0, i - 1);
        if (i < loop.v.length - 1 || loop.closed) loop.first.splice(k, 0, undefined);
        for (var j = k; j <= i && j < Draw.edges(loop); ++j) Draw.orient(loop, j);
      }
      Draw.chosen = choose ? {loop: l, vertex: i} : null;
      Draw.done(Draw.name(l, i) + ' placed at ' + Draw.point(p));
    },

    close: function() {
      var loop = Draw.open();
      if (!loop || loop.v.length < 3) return Draw.say('A loop closes once it has 3 vertices.');
      Draw.save();
      loop.closed = true;
      Draw.orient(loop, loop.v.length - 1);
      Draw.chosen = null;
      // With several loops, the one closed is named, as its vertices are.
      var l = Draw.loops.indexOf(loop);
      var which = Draw.loops.length > 1 ? 'Loop ' + (l + 1) + ' closed, ' : 'Loop closed, ';
      Draw.done(which + loop.v.length + ' vertices');
    },

    drop: function() {
      if (!Draw.open()) return Draw.say('No loop is being drawn.');
      Draw.save();
      Draw.loops.pop();
      Draw.chosen = null;
      Draw.done('The loop being drawn is dropped');
    },

    // Moves vertex i of loop l to p; `saved` where the change was kept already (a drag going on).
    move: function(l, i, p, saved) {
      if (!saved) Draw.save();
      var loop = Draw.loops[l];
      loop.v[i] = p;
      if (i > 0 || loop.closed) Draw.orient(loop, (i + loop.v.length - 1) % loop.v.length);
      if (i < Draw.edges(loop)) Draw.orient(loop, i);
      var said = Draw.name(l, i) + ' moved to ' + Draw.point(p);
      if (saved) {
        Draw.undos[Draw.undos.length - 1].what = said;
        Draw.write();
      } else {
        Draw.done(said);
      }
    },

    // Removes the chosen vertex; its two edges become one. A closed loop left with fewer than 3
    // vertices goes with it, as does the loop being drawn once it has none.
    remove: function() {
      var c = Draw.chosen;
      if (!c) return Draw.say('Choose a vertex to remove first.');
      Draw.save();
      var said = Draw.name(c.loop, c.vertex) + ' removed';
      var loop = Draw.loops[c.loop];
      var i = c.vertex;
      var n = loop.v.length - 1;
      loop.v.splice(i, 1);
      // The edge out of the vertex goes, the one into it now reaches the next; at an open loop's
      // ends, the one edge there goes.
      loop.first.splice(loop.closed || i < n ? i : n - 1, 1);
      if (loop.closed) {
        Draw.orient(loop, (i + n - 1) % n);
      } else if (i > 0 && i < n) {
        Draw.orient(loop, i - 1);
      }
      if (!n || (loop.closed && n < 3)) {
        Draw.loops.splice(c.loop, 1);
        if (n) said += ', and its loop with it: a loop has 3 vertices at least';
      }
      Draw.chosen = null;
      Draw.done(said);
    },

    choose: function(c) {
      Draw.chosen = c;
      Draw.shown();
      if (c) {
        Draw.say(
            Draw.name(c.loop, c.vertex) + ' chosen, at ' +
            Draw.point(Draw.loops[c.loop].v[c.vertex]));
      }
    },

    // --- The close-up ----------------------------------------------------------------------------

    // Where the pointer is in the picture, as a vertex would be placed there: on whole pixels, on
    // half pixels, or anywhere.
    snap: function(p) {
      var by = Number(Draw.element('snap').value);
      var s = function(x) { return by ? Math.round(x * by) / by : x; };
      return {x: s(p.x), y: s(p.y)};
    },

    // The vertex within reach of point p, a larger reach for a finger: {loop, vertex} or null.
    near: function(p, event) {
      var reach = (event.pointerType == 'touch' ? 14 : 8) / CloseUp.scale();
      var best = null;
      Draw.loops.forEach(function(loop, l) {
        loop.v.forEach(function(v, i) {
          var d = Math.hypot(v.x - p.x, v.y - p.y);
          if (d <= reach) {
            reach = d;
            best = {loop: l, vertex: i};
          }
        });
      });
      return best;
    },

    hover: function(event) {
      if (!Draw.on) return;
      var p = Draw.snap(CloseUp.where(event));
      Draw.element('draw-at').textContent = 'Pointer: x ' + p.x + ', y ' + p.y;
    },

    // A pointer down on a vertex begins to drag it.
    down: function(event) {
      if (!Draw.on) return;
      var c = Draw.near(CloseUp.where(event), event);
      Draw.dragging = c && {loop: c.loop, vertex: c.vertex, id: event.pointerId, saved: false};
    },

    // Returns whether the pointer drags a vertex, which then follows it.
    drag: function(event) {
      var d = Draw.dragging;
      if (!d || d.id != event.pointerId) return false;
      Draw.move(d.loop, d.vertex, Draw.snap(CloseUp.where(event)), d.saved);
      d.saved = true;
      return true;
    },

    // A second finger came: the drag is undone, the fingers pinch.
    cancel: function() {
      if (Draw.dragging && Draw.dragging.saved) Draw.undo();
      Draw.dragging = null;
    },

    // The pointer is up: a drag ends, said once. Returns whether one did.
    up: function() {
      var d = Draw.dragging;
      Draw.dragging = null;
      if (d && d.saved) Draw.say(Draw.undos[Draw.undos.length - 1].what);
      return !!(d && d.saved);
    },

    // A tap at p: on the first or last vertex of the loop being drawn it closes the loop, on
    // another vertex it chooses it, elsewhere it places a vertex. Returns whether drawing took it.
    tap: function(p, event) {
      if (!Draw.on) return false;
      var c = Draw.near(p, event);
      var open = Draw.open();
      if (c && open && c.loop == Draw.loops.length - 1 && open.v.length > 2 &&
          (c.vertex == 0 || c.vertex == open.v.length - 1)) {
        Draw.close();
      } else if (c) {
        Draw.choose(c);
      } else {
        Draw.chosen = null;
        Draw.place(Draw.snap(p));
      }
      return true;
    },

    // Keys while drawing; returns whether one was taken.
    key: function(event) {
      var key = event.key;
      var c = Draw.chosen;
      var by = event.shiftKey ? 10 : 1;
      var moves = {ArrowLeft: [-by, 0], ArrowRight: [by, 0], ArrowUp: [0, -by], ArrowDown: [0, by]};
      if (!Draw.on || event.ctrlKey || event.metaKey || event.altKey) {
        return false;
      } else if (key == 'Enter') {
        Draw.close();
      } else if (key == 'Escape') {
        Draw.drop();
      } else if (key == 'Delete' || key == 'Backspace') {
        Draw.remove();
      } else if (c && moves[key]) {
        var v = Draw.loops[c.loop].v[c.vertex];
        Draw.move(c.loop, c.vertex, {x: v.x + moves[key][0], y: v.y + moves[key][1]});
      } else {
        return false;
      }
      return true;
    },

    // The drawing over the close-up, where it is not the run's data.txt or Draw is pressed: the
    // free edges, or the loops with their vertices, the loop being drawn's first one ringed, the
    // chosen one ringed larger.
    draw: function(context) {
      var run = CloseUp.run;
      if (!Draw.on && run && run.bytes === DataFile.bytes) return;
      var X = CloseUp.X;
      var Y = CloseUp.Y;
      var u = CloseUp.unit;
      // Each edge as the fill reads it: one that takes no part dotted (horizontal) or dashed and
      // dotted (upper endpoint first), as in the legend.
      [null, [2, 3], [8, 3, 2, 3]].forEach(function(dash, kind) {
        context.beginPath();
        Draw.records.forEach(function(r) {
          if (r[5] != kind) return;
          context.moveTo(X(r[0]), Y(r[1]));
          context.lineTo(X(r[2]), Y(r[3]));
        });
        CloseUp.stroke(context, 'vertex', 2, dash);
      });
      var open = Draw.open();
      var c = Draw.chosen;
      Draw.loops.forEach(function(loop, l) {
        loop.v.forEach(function(v, i) {
          var x = X(v.x);
          var y = Y(v.y);
          var ring = c && c.loop == l && c.vertex == i ? 9 : loop == open && !i ? 6 : 0;
          context.beginPath();
          context.rect(x - 3 * u, y - 3 * u, 6 * u, 6 * u);
          if (ring) {
            context.moveTo(x + ring * u, y);
            context.arc(x, y, ring * u, 0, 7);
          }
          CloseUp.stroke(context, 'vertex', 2);
        });
      });
    },

    // The drawing changed: the close-up and the list show it.
    shown: function() {
      CloseUp.changed();
      VertexList.show();
      Draw.element('draw-note').textContent = Draw.on ? Draw.note() : '';
    },

    // What the fill makes of the edges it takes no part of: those it drops, horizontal, and those
    // listed upper endpoint first, which meet no row.
    note: function() {
      var lines = [[], [], []];
      Draw.records.forEach(function(r) { lines[r[5]].push(r[4]); });
      var what =
          ['Horizontal, dropped by the fill: line', 'Upper endpoint first, meeting no row: line'];
      return [1, 2]
          .map(function(k) {
            var n = lines[k];
            return n.length ? what[k - 1] + (n.length > 1 ? 's ' : ' ') + n.join(', ') + '.' : '';
          })
          .join(' ')
          .trim();
    },

    // Says a change, and the note where that changed.
    say: function(text) {
      var note = Draw.note();
      var told = note != Draw.noted && note;
      Draw.element('draw-said').textContent =
          text + (told ? (/\.$/.test(text) ? ' ' : '. ') + note : '');
      Draw.noted = note;
    },

    setOn: function(on) {
      Draw.on = on;
      Draw.element('draw').setAttribute('aria-pressed', String(on));
      Draw.element('vertices').hidden = !on;
      Draw.element('draw-at').textContent = '';
      // The whole area shows, to draw in; zoom in to place vertices more closely.
      if (on) CloseUp.setZoom(0);
      Draw.say(
          !on ? 'Drawing is off.' :
              Draw.free ?
                'Drawing: these edges do not join into loops; a vertex placed replaces them.' :
                'Drawing: click or tap to place a vertex.');
      Draw.shown();
    },

    start: function() {
      Controls.placedTold.push(Draw.placed);
      Draw.element('draw').addEventListener('click', function() { Draw.setOn(!Draw.on); });
      // Ctrl+Z in the close-up undoes drawing's last change; in a field it is the field's own.
      Draw.element('closeup').addEventListener('keydown', function(event) {
        if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() == 'z' &&
            event.target.tagName != 'INPUT') {
          event.preventDefault();
          Draw.undo();
        }
      });
      Draw.element('undo').addEventListener('click', Draw.undo);
      ['draw', 'snap', 'undo'].forEach(function(id) { Draw.element(id).disabled = false; });
      VertexList.start();
      Draw.placed();
    },
  },

  scanfill_drawn_record__deps: ['$Draw'],
  scanfill_drawn_record: function(x1, y1, x2, y2, line, kind) {
    Draw.records.push([x1, y1, x2, y2, line, kind]);
  },
});
