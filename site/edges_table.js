// The run's edges as the fill read them and as it holds them: the table "Edges", one row for
// each record of data.txt (its name, the edge as read, its inverse slope k, and what the run made
// of it: the rows it takes part in and its first endpoint as shortened, no part for an edge
// listed upper endpoint first, nothing at all for a horizontal one), the edges the close-up's
// row meets marked with where; and the same edges drawn in the close-up (closeup.js). Choosing
// an edge's row emphasises it in the close-up, and a tap on it there chooses its row.
//
// The first `bound` records are kept, a few hundred bytes each; the caption says how many more
// the run read.

mergeInto(LibraryManager.library, {
  $EdgesTable: {
    bound: 1000,
    // The records kept, in order, and by their edge's index in hrany; how many the run read; the
    // records whose row in the table is to be brought up to date.
    records: [],
    byEdge: [],
    read: 0,
    pending: [],
    frame: 0,
    // The records the row shown meets, and that row.
    met: [],
    metRow: null,

    clear: function() {
      EdgesTable.records = [];
      EdgesTable.byEdge = [];
      EdgesTable.read = 0;
      EdgesTable.pending = [];
      EdgesTable.met = [];
      EdgesTable.metRow = null;
      CloseUp.chosen = null;
      CloseUp.element('edges-body').replaceChildren();
      EdgesTable.schedule();
    },

    record: function(record) {
      var records = EdgesTable.records;
      var last = records[records.length - 1];
      // Records sharing a line are named by their place on it too.
      if (record.onLine > 1 && last && last.line == record.line && !last.shares) {
        last.shares = true;
        EdgesTable.pending.push(last);
      }
      record.shares = record.onLine > 1;
      if (++EdgesTable.read <= EdgesTable.bound) {
        records.push(record);
        if (record.edge !== null) EdgesTable.byEdge[record.edge] = record;
        EdgesTable.pending.push(record);
      }
      EdgesTable.schedule();
    },

    shortened: function(edge) {
      var record = EdgesTable.byEdge[edge.edge];
      if (!record) return;
      record.held = edge;
      EdgesTable.pending.push(record);
      EdgesTable.schedule();
    },

    schedule: function() {
      if (!EdgesTable.frame) EdgesTable.frame = requestAnimationFrame(EdgesTable.show);
    },

    // What the run made of a record, from what it told of it.
    fate: function(r) {
      var held = r.held;
      if (r.edge === null) return 'horizontal: dropped, not drawn';
      if (r.upperEndpointFirst) return 'upper endpoint first: takes no part';
      if (!held) return '';
      if (!held.rows) return 'meets no row';
      return 'takes part, rows ' + held.rows[0] + ' to ' + held.rows[1] +
          '; first endpoint moved to (' + held.x1 + ', ' + held.y1 + ')';
    },

    show: function() {
      EdgesTable.frame = 0;
      EdgesTable.pending.forEach(function(r) {
        if (!r.tr) {
          r.tr = document.createElement('tr');
          r.button = document.createElement('button');
          r.button.type = 'button';
          r.button.setAttribute('aria-pressed', 'false');
          r.button.addEventListener('click', function() { EdgesTable.choose(r); });
          var head = document.createElement('th');
          head.scope = 'row';
          head.append(r.button);
          r.tr.append(head);
          for (var i = 0; i < 4; ++i) r.tr.append(document.createElement('td'));
          CloseUp.element('edges-body').append(r.tr);
        }
        var cells = r.tr.cells;
        r.button.textContent = r.line + (r.shares ? '.' + r.onLine : '');
        cells[1].textContent = [r.x1, r.y1, r.x2, r.y2].join(' ');
        cells[2].textContent = r.held ? String(r.held.k) : '—';
        cells[3].textContent = EdgesTable.fate(r);
      });
      // The rows the close-up's row meets are marked again, new rows among them.
      if (EdgesTable.pending.length) {
        EdgesTable.metRow = undefined;
        CloseUp.changed();
      }
      EdgesTable.pending = [];
      var more = EdgesTable.read - EdgesTable.records.length;
      CloseUp.element('edges-caption').textContent = 'Edges' +
          (more > 0 ? ', the first ' + EdgesTable.bound + ' records of ' + EdgesTable.read : '');
    },

    // Marks the records the row shown meets, with where ("150 (×2)"), in the last column, whose
    // heading names the row.
    meets: function(row) {
      if (row === EdgesTable.metRow) return;
      EdgesTable.metRow = row;
      EdgesTable.met.forEach(function(r) {
        r.tr.classList.remove('met');
        r.tr.cells[4].textContent = '';
      });
      var met = EdgesTable.met = [];
      (row ? row.values : []).forEach(function(value) {
        value.edges.forEach(function(edge) {
          var r = EdgesTable.byEdge[edge];
          if (!r || !r.tr) return;
          r.tr.classList.add('met');
          r.tr.cells[4].textContent = Teach.crossing(value.x, value.count);
          met.push(r);
        });
      });
      CloseUp.element('edges-meets').textContent =
          row ? 'Row ' + row.y + ' meets it at' : 'The row shown meets it at';
    },

    // Chooses a record, or lets it go where it is chosen already; from the close-up, its row in
    // the table is brought into view.
    choose: function(r, fromCloseUp) {
      var before = CloseUp.chosen;
      if (before && before.button) before.button.setAttribute('aria-pressed', 'false');
      CloseUp.chosen = before === r ? null : r;
      if (CloseUp.chosen && r.button) {
        r.button.setAttribute('aria-pressed', 'true');
        if (fromCloseUp) r.tr.scrollIntoView({block: 'nearest'});
      }
      CloseUp.changed();
    },

    // Chooses the record drawn nearest (x, y) of the picture, within `tolerance`; says whether
    // there was one.
    chooseNear: function(x, y, tolerance) {
      var best = null;
      EdgesTable.records.forEach(function(r) {
        var dx = r.x2 - r.x1;
        var dy = r.y2 - r.y1;
        var t = Math.max(0, Math.min(1, ((x - r.x1) * dx + (y - r.y1) * dy) / (dx * dx + dy * dy)));
        var d = Math.hypot(r.x1 + t * dx - x, r.y1 + t * dy - y);
        if (d <= tolerance) {
          tolerance = d;
          best = r;
        }
      });
      if (best) EdgesTable.choose(best, true);
      return best !== null;
    },

    // The edges in the close-up: as read, a thin line; where the run moved the first endpoint,
    // the part it cut off dashed and the new place ringed; an edge listed upper endpoint first
    // dashed and dotted, a horizontal one dotted, both in the colour of what takes no part; the
    // edges `row` meets emphasised, the one chosen more.
    draw: function(context, row) {
      var X = CloseUp.X;
      var Y = CloseUp.Y;
      var meets = new Set();
      EdgesTable.meets(row);
      EdgesTable.met.forEach(function(r) { meets.add(r); });
      var line = function(x1, y1, x2, y2) {
        context.beginPath();
        context.moveTo(X(x1), Y(y1));
        context.lineTo(X(x2), Y(y2));
      };
      EdgesTable.records.forEach(function(r) {
        var xs = [X(r.x1), X(r.x2)];
        var ys = [Y(r.y1), Y(r.y2)];
        // Edges wholly beside the view, or with a coordinate that is no number, are not drawn.
        if (!(Math.max.apply(null, xs) >= 0 && Math.min.apply(null, xs) <= CloseUp.w &&
              Math.max.apply(null, ys) >= 0 && Math.min.apply(null, ys) <= CloseUp.h)) {
          return;
        }
        var key = r === CloseUp.chosen ? 'chosen' : meets.has(r) ? 'meets' : 'edge';
        var width = key == 'chosen' ? 4 : key == 'meets' ? 3 : 1.5;
        var held = r.held;
        if (r.edge === null || r.upperEndpointFirst) {
          line(r.x1, r.y1, r.x2, r.y2);
          return CloseUp.stroke(
              context, key == 'chosen' ? key : 'idle', width,
              r.edge === null ? [2, 3] : [8, 3, 2, 3]);
        }
        if (held && isFinite(held.x1 + held.y1)) {
          line(r.x1, r.y1, held.x1, held.y1);
          CloseUp.stroke(context, key, width, [6, 4]);
          context.beginPath();
          context.arc(X(held.x1), Y(held.y1), 4 * CloseUp.unit, 0, 7);
          CloseUp.stroke(context, key, 1.5);
          line(held.x1, held.y1, r.x2, r.y2);
        } else {
          line(r.x1, r.y1, r.x2, r.y2);
        }
        CloseUp.stroke(context, key, width);
      });
    },
  },
});
