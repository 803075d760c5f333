"use strict";
// The tree page's model (src/tools/reuso-inspect/page/tree-model.js) under Node: the page's
// data read into the tree, searching and filtering, flattening the open folders into rows,
// the keyboard's moves and the differences between two views.

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");

const TreeModel = require(path.join(process.env.REUSO_PAGE_DIR ||
  path.join(__dirname, "../../src/tools/reuso-inspect/page"), "tree-model.js"));

// ROOT
//   VALVES (hidden under CS300)
//     Gate valve      shown
//     Ball valve      hidden: no row
//   PIPES
//     SUB
//       Pipe 2 in     shown
//   EMPTY (hidden, not opened)
function sampleData() {
  return {
    idPrefix: "",
    libraryFolder: null,
    reasons: [["no-row-for-object", "no row for 2", "IsICOFilterOut"],
              ["class-rule", "a hidden class", "IsFolderFilterOut"],
              ["not-in-specification-tree", "no node", "IsFolderFilterOut"]],
    items: [
      [0, 0, "ROOT", "ROOT", -1, -1],
      [1, 0, "VALVES", "VALVES", -1, -1],
      [2, 1, "Gate valve", "VALVES::1", 1, 0],
      [2, 1, "Ball valve", "VALVES::2", 5, -1],
      [1, 0, "PIPES", "PIPES", -1, -1],
      [2, 0, "SUB", "PIPES/SUB", -1, -1],
      [3, 1, "Pipe 2 in", "PIPES::7", 2, -1],
      [1, 0, "EMPTY", "EMPTY", -1, -1],
    ],
    views: [
      { specification: "None", states: [1, 1, 1, 2, 1, 1, 1, 3] },
      { specification: "CS300", states: [1, 4, 0, 0, 1, 1, 1, 3] },
    ],
  };
}

const None = sampleData().views[0].states;
const CS300 = sampleData().views[1].states;

function names(tree, rows) {
  return rows.map((item) => tree.name[item]);
}

test("the data becomes a tree with parents and subtree ends", () => {
  const tree = new TreeModel.Tree(sampleData());
  assert.deepEqual(Array.from(tree.parent), [-1, 0, 1, 1, 0, 4, 5, 0]);
  assert.deepEqual(Array.from(tree.end), [8, 4, 3, 4, 7, 7, 7, 8]);
  assert.equal(tree.byId.get("PIPES::7"), 6);
  const counts = tree.counts(None);
  assert.equal(counts.shown[0], 5);
  assert.equal(counts.hidden[0], 2);
  assert.equal(counts.shown[1], 1);
  assert.equal(counts.hidden[1], 1);
  const underCS300 = tree.counts(CS300);
  assert.equal(underCS300.shown[0], 3, "items the view does not list are not counted");
  assert.equal(underCS300.hidden[0], 2);
});

test("native ids are the library folder's path and the stored one", () => {
  const data = { idPrefix: "/lib/", libraryFolder: "/lib", reasons: [], views: [],
    items: [[0, 0, "lib", "", -1, -1], [1, 2, "a", "x/a.xml", 1, -1],
            [1, 2, "b", "/elsewhere/b.xml", 1, -1],
            [1, 2, "c", "c.xml", 1, -1, { id: "c.xml", path: "c.xml" }]] };
  const tree = new TreeModel.Tree(data);
  assert.deepEqual(tree.id, ["/lib", "/lib/x/a.xml", "/elsewhere/b.xml", "c.xml"]);
  assert.deepEqual(tree.path, ["", "x/a.xml", "/elsewhere/b.xml", "c.xml"]);
});

test("folders start open down to the second level; flattening skips closed ones", () => {
  const tree = new TreeModel.Tree(sampleData());
  const flat = tree.flatten(None, null, tree.initialExpansion());
  assert.deepEqual(names(tree, flat.rows),
                   ["ROOT", "VALVES", "Gate valve", "Ball valve", "PIPES", "SUB", "EMPTY"]);
  assert.deepEqual(flat.position, [1, 1, 1, 2, 2, 1, 3]);
  assert.deepEqual(flat.setSize, [1, 3, 2, 2, 3, 1, 3]);
  const closed = tree.flatten(None, null, tree.allExpanded(false));
  assert.deepEqual(names(tree, closed.rows), ["ROOT"]);
  const underCS300 = tree.flatten(CS300, null, tree.allExpanded(true));
  assert.deepEqual(names(tree, underCS300.rows),
                   ["ROOT", "VALVES", "PIPES", "SUB", "Pipe 2 in", "EMPTY"],
                   "what the view does not list is no row");
});

test("a search and a filter leave the matches and the folders above them", () => {
  const tree = new TreeModel.Tree(sampleData());
  const open = tree.allExpanded(true);
  const cases = [
    // query, filter, states, rows left, matches
    ["  GATE ", "all", None, ["ROOT", "VALVES", "Gate valve"], 1],
    ["pipes::", "all", None, ["ROOT", "PIPES", "SUB", "Pipe 2 in"], 1],
    ["valve", "hidden", None, ["ROOT", "VALVES", "Ball valve"], 1],
    ["", "shown", CS300, ["ROOT", "PIPES", "SUB", "Pipe 2 in"], 4],
    ["", "reason:class-rule", None, ["ROOT", "EMPTY"], 1],
    ["gate", "all", CS300, [], 0],
  ];
  for (const [query, filter, states, rows, matches] of cases) {
    const visible = tree.match(query, filter, states);
    assert.equal(visible.matches, matches, `${query} ${filter}`);
    assert.deepEqual(names(tree, tree.flatten(states, visible, open).rows), rows,
                     `${query} ${filter}`);
  }
  assert.equal(tree.match("  ", "all", None), null, "nothing narrows");
});

test("keys move through the rows as in a tree", () => {
  const tree = new TreeModel.Tree(sampleData());
  const expanded = tree.initialExpansion();
  const { rows } = tree.flatten(None, null, expanded);
  // rows: ROOT VALVES Gate Ball PIPES SUB EMPTY
  const cases = [
    ["ArrowDown", 0, { focus: 1 }],
    ["ArrowDown", 6, { focus: 6 }],
    ["ArrowUp", 0, { focus: 0 }],
    ["Home", 4, { focus: 0 }],
    ["End", 1, { focus: 6 }],
    ["ArrowRight", 1, { focus: 2 }],           // open folder: to its first child
    ["ArrowRight", 5, { expand: 5 }],          // closed folder: open it
    ["ArrowRight", 2, { focus: 2 }],           // a symbol: stay
    ["ArrowRight", 6, { focus: 6 }],           // a folder with nothing below: stay
    ["ArrowLeft", 1, { collapse: 1 }],         // open folder: close it
    ["ArrowLeft", 3, { focus: 1 }],            // to the parent
    ["ArrowLeft", 5, { focus: 4 }],            // closed folder: to the parent
    ["ArrowLeft", 0, { collapse: 0 }],         // the open root closes
    ["Enter", 3, { select: 3 }],
    ["a", 3, null],
    ["ArrowDown", -1, { focus: 0 }],           // nothing focused yet
    ["End", -1, { focus: 6 }],
  ];
  for (const [key, at, action] of cases) {
    assert.deepEqual(TreeModel.keyAction(key, at, rows, tree, expanded), action, `${key} at ${at}`);
  }
  assert.equal(TreeModel.keyAction("ArrowDown", -1, [], tree, expanded), null);
});

test("the differences of two views and why each has an item as it has", () => {
  const tree = new TreeModel.Tree(sampleData());
  const found = tree.differences(None, CS300);
  assert.deepEqual(names(tree, found), ["VALVES", "Gate valve"]);
  assert.deepEqual(tree.describe(1, CS300), { shown: false, code: "not-in-specification-tree",
    predicate: "IsFolderFilterOut", text: "hidden: no node" });
  assert.deepEqual(tree.describe(2, CS300), { shown: false, code: "not-listed",
    text: "not listed: the navigator does not open the hidden folder VALVES" });
  assert.deepEqual(tree.describe(2, None), { shown: true, text: "shown" });
  assert.deepEqual(tree.differences(None, None), []);
});

test("details look up the texts items share", () => {
  const data = sampleData();
  data.shared = ["/tmp/gate.xml", "Symbol name", "/tmp/gate.png"];
  data.items[2].push({ def: 0, img: 2, attrs: [["1001", 1, "Gate valve"]] });
  const tree = new TreeModel.Tree(data);
  assert.deepEqual(tree.details(2), { definitionFile: "/tmp/gate.xml", imageFile: "/tmp/gate.png",
    attributes: [["1001", "Symbol name", "Gate valve"]] });
  assert.deepEqual(tree.details(3), { definitionFile: "", imageFile: "", attributes: [] });
});

test("texts for people: symbol types by name, command-line words quoted", () => {
  assert.equal(TreeModel.symbolTypeText(5), "5 (node, port)");
  assert.equal(TreeModel.symbolTypeText(0), "0");
  assert.equal(TreeModel.shellQuoted("PID_VALVES::ICO-0001"), "PID_VALVES::ICO-0001");
  assert.equal(TreeModel.shellQuoted("/lib/a b.xml|IN"), "'/lib/a b.xml|IN'");
  assert.equal(TreeModel.shellQuoted("it's"), "'it'\\''s'");
  assert.equal(TreeModel.shellQuoted("$(rm -rf /)"), "'$(rm -rf /)'");
});
