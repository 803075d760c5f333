"use strict";
// The tree page's model: the items of the page's data (PageData.h) prepared once for
// searching and drawing, and the pure steps the page takes on them (filtering, flattening
// the open folders into rows, moving through the rows with the keyboard, comparing two
// views). Nothing here touches the document, so Node's tests load this file as it is.

const TreeModel = (() => {
  const FOLDER = 0;
  const ABSENT = 0;
  const SHOWN = 1;
  const KIND_NAMES = ["folder", "object", "file"];
  const TYPE_BITS = [[1, "node"], [2, "connection"], [4, "port"]];

  // "1 (node)", "5 (node, port)", "0".
  function symbolTypeText(type) {
    const names = TYPE_BITS.filter(([bit]) => (type & bit) !== 0).map(([, name]) => name);
    return names.length ? `${type} (${names.join(", ")})` : String(type);
  }

  // A stored id as the id it stands for (PageData.h).
  function decodeId(data, stored) {
    const prefix = data.idPrefix || "";
    if (!prefix) return stored;
    if (stored === "") return data.libraryFolder || "";
    return stored[0] === "/" ? stored : prefix + stored;
  }

  // What a reuso-inspect command line needs around one argument: single quotes unless
  // the text is plain.
  function shellQuoted(text) {
    return /^[A-Za-z0-9_@%+=:,./|-]+$/.test(text) ? text : `'${text.replace(/'/g, `'\\''`)}'`;
  }

  class Tree {
    constructor(data) {
      const items = data.items;
      const n = items.length;
      this.data = data;
      this.size = n;
      this.level = new Int32Array(n);
      this.kind = new Uint8Array(n);
      this.parent = new Int32Array(n);
      this.end = new Int32Array(n);  // the index after the item's last descendant
      this.name = new Array(n);
      this.id = new Array(n);
      this.path = new Array(n);  // what a row shows beside the name
      this.type = new Int32Array(n);
      this.preview = new Int32Array(n);
      this.extra = new Array(n);
      this.keys = new Array(n);  // what a search looks in, lower case
      this.byId = new Map();
      const open = [];  // the folders above the item being read
      for (let i = 0; i < n; ++i) {
        const [level, kind, name, stored, type, preview, extra] = items[i];
        while (open.length > level) this.end[open.pop()] = i;
        this.level[i] = level;
        this.kind[i] = kind;
        this.parent[i] = open.length ? open[open.length - 1] : -1;
        this.name[i] = name;
        this.id[i] = extra && extra.id !== undefined ? extra.id : decodeId(data, stored);
        this.path[i] = extra && extra.path !== undefined ? extra.path : stored;
        this.type[i] = type;
        this.preview[i] = preview;
        this.extra[i] = extra || null;
        this.keys[i] = (name + "\n" + this.id[i]).toLowerCase();
        if (!this.byId.has(this.id[i])) this.byId.set(this.id[i], i);
        open.push(i);
      }
      while (open.length) this.end[open.pop()] = n;
    }

    isFolder(i) { return this.kind[i] === FOLDER; }
    kindName(i) { return KIND_NAMES[this.kind[i]] || "file"; }

    // The reason [code, text, predicate] of a state, or null for a shown or absent item.
    reason(state) { return state >= 2 ? this.data.reasons[state - 2] : null; }

    // What the details show beyond the row: the definition and image files and the
    // attributes [[id, name, value]], their shared texts looked up.
    details(i) {
      const extra = this.extra[i] || {};
      const shared = this.data.shared || [];
      const text = (index) => index === undefined ? "" : shared[index];
      return {
        definitionFile: text(extra.def),
        imageFile: text(extra.img),
        attributes: (extra.attrs || []).map(([id, name, value]) => [id, text(name), value]),
      };
    }

    // Per folder, how many items below it the view shows and hides.
    counts(states) {
      const shown = new Int32Array(this.size);
      const hidden = new Int32Array(this.size);
      for (let i = this.size - 1; i > 0; --i) {
        const p = this.parent[i];
        if (p < 0 || states[i] === ABSENT) continue;
        shown[p] += shown[i] + (states[i] === SHOWN ? 1 : 0);
        hidden[p] += hidden[i] + (states[i] >= 2 ? 1 : 0);
      }
      return { shown, hidden };
    }

    // Which items a search and a filter leave: those that match both and the folders
    // above them; null when neither narrows anything. filter is "all", "shown", "hidden"
    // or "reason:CODE".
    match(query, filter, states) {
      const text = query.trim().toLowerCase();
      if (text === "" && filter === "all") return null;
      const passes = this.stateTest(filter);
      const visible = new Uint8Array(this.size);
      let matches = 0;
      for (let i = this.size - 1; i >= 0; --i) {
        const state = states[i];
        if (state === ABSENT) continue;
        if ((text === "" || this.keys[i].includes(text)) && passes(state)) {
          visible[i] = 1;
          ++matches;
        }
        if (visible[i] && this.parent[i] >= 0) visible[this.parent[i]] = 1;
      }
      visible.matches = matches;
      return visible;
    }

    stateTest(filter) {
      if (filter === "shown") return (state) => state === SHOWN;
      if (filter === "hidden") return (state) => state >= 2;
      if (filter.startsWith("reason:")) {
        const code = filter.slice("reason:".length);
        const reasons = this.data.reasons;
        return (state) => state >= 2 && reasons[state - 2][0] === code;
      }
      return () => true;
    }

    // The rows in display order: every item the view has that visible leaves, below open
    // folders only; with each row's position among its shown siblings and their number.
    flatten(states, visible, expanded) {
      const rows = [];
      const position = [];
      const siblings = new Int32Array(this.size + 1);
      for (let i = 0; i < this.size;) {
        if (states[i] === ABSENT || (visible && !visible[i])) {
          i = this.end[i];
          continue;
        }
        rows.push(i);
        position.push(++siblings[this.parent[i] + 1]);
        i = this.isFolder(i) && !expanded[i] ? this.end[i] : i + 1;
      }
      const setSize = rows.map((i) => siblings[this.parent[i] + 1]);
      return { rows, position, setSize };
    }

    // The folders that start open: the first two levels.
    initialExpansion() {
      const expanded = new Uint8Array(this.size);
      for (let i = 0; i < this.size; ++i) expanded[i] = this.isFolder(i) && this.level[i] < 2;
      return expanded;
    }

    // Every folder open (or closed).
    allExpanded(open) {
      const expanded = new Uint8Array(this.size);
      if (open) for (let i = 0; i < this.size; ++i) expanded[i] = this.isFolder(i) ? 1 : 0;
      return expanded;
    }

    ancestors(i) {
      const above = [];
      for (let p = this.parent[i]; p >= 0; p = this.parent[p]) above.push(p);
      return above;
    }

    // How a view has an item, as words: "shown", "hidden: ..." or why it lists no such item.
    describe(i, states) {
      const state = states[i];
      if (state === SHOWN) return { shown: true, text: "shown" };
      if (state >= 2) {
        const [code, text, predicate] = this.reason(state);
        return { shown: false, code, predicate, text: `hidden: ${text}` };
      }
      const hiddenAbove = this.ancestors(i).find((p) => states[p] >= 2);
      const text = hiddenAbove === undefined
        ? "not in this view's tree"
        : `not listed: the navigator does not open the hidden folder ${this.name[hiddenAbove]}`;
      return { shown: false, code: "not-listed", text };
    }

    // The items that one view shows and the other does not, in tree order.
    differences(statesA, statesB) {
      const found = [];
      for (let i = 0; i < this.size; ++i) {
        if ((statesA[i] === SHOWN) !== (statesB[i] === SHOWN)) found.push(i);
      }
      return found;
    }
  }

  // Where a key moves the focus among the rows (the WAI-ARIA tree pattern). at is the
  // focused row's position, -1 for none. Returns {focus: position}, {expand: item},
  // {collapse: item}, {select: item} or null for a key the tree does not take.
  function keyAction(key, at, rows, tree, expanded) {
    const last = rows.length - 1;
    if (last < 0) return null;
    if (at < 0 || at > last) return ["ArrowDown", "ArrowUp", "Home", "End"].includes(key)
      ? { focus: key === "End" || key === "ArrowUp" ? last : 0 } : null;
    const item = rows[at];
    switch (key) {
      case "ArrowDown": return { focus: Math.min(at + 1, last) };
      case "ArrowUp": return { focus: Math.max(at - 1, 0) };
      case "Home": return { focus: 0 };
      case "End": return { focus: last };
      case "Enter": return { select: item };
      case "ArrowRight":
        if (!tree.isFolder(item)) return { focus: at };
        if (!expanded[item]) return tree.end[item] > item + 1 ? { expand: item } : { focus: at };
        return { focus: at < last && tree.parent[rows[at + 1]] === item ? at + 1 : at };
      case "ArrowLeft": {
        if (tree.isFolder(item) && expanded[item] && tree.end[item] > item + 1) {
          return { collapse: item };
        }
        const parent = tree.parent[item];
        const above = parent < 0 ? -1 : rows.lastIndexOf(parent, at);
        return { focus: above < 0 ? at : above };
      }
      default: return null;
    }
  }

  return { Tree, keyAction, decodeId, shellQuoted, symbolTypeText, SHOWN, ABSENT };
})();

if (typeof module !== "undefined") module.exports = TreeModel;
