"use strict";
// The tree page in the browser: draws the rows in view of the model's flattened tree (a
// virtual list: the document holds about as many rows as the pane shows), the details of
// the selected item, the header's facts and the differences between two views; takes the
// keyboard as a WAI-ARIA tree does. Every library text is set as text, never as markup.

(() => {
  const ROW_HEIGHT = 28;
  const OVERSCAN = 12;
  const MIN_PREVIEW_SIDE = 96;
  const data = JSON.parse(document.getElementById("page-data").textContent);
  const tree = new TreeModel.Tree(data);
  const $ = (id) => document.getElementById(id);
  const pane = $("tree");
  const rowsBox = $("rows");
  const searchBox = $("search");
  const filterBox = $("state-filter");
  const viewBox = $("view");

  const state = {
    view: 0,
    expanded: tree.initialExpansion(),  // without a search or filter
    searchExpanded: null,               // while one narrows the tree
    visible: null,
    flat: { rows: [], position: [], setSize: [] },
    rowOf: new Int32Array(tree.size).fill(-1),  // item to its row, -1 when it has none
    active: -1,        // the focused row's item
    selected: -1,
    counts: null,
  };

  function element(tag, properties, ...children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(properties || {})) {
      if (key === "className" || key === "textContent" || key === "href" || key === "src" ||
          key === "title" || key === "id" || key === "hidden" || key === "tabIndex") {
        node[key] = value;
      } else {
        node.setAttribute(key, value);
      }
    }
    for (const child of children) {
      if (child !== null && child !== undefined) {
        node.append(typeof child === "string" ? document.createTextNode(child) : child);
      }
    }
    return node;
  }

  const states = () => data.views[state.view].states;
  const expansion = () => state.visible ? state.searchExpanded : state.expanded;

  // --- the header -------------------------------------------------------------------

  function showFacts() {
    const facts = data.facts;
    const list = $("facts");
    const add = (label, value) => {
      if (value === undefined || value === null || value === "") return;
      list.append(element("dt", { textContent: label }), element("dd", { textContent: value }));
    };
    add("Profile", facts.profile);
    add("Library", facts.library || data.libraryFolder);
    add("Mode", facts.mode);
    add("Authoring type", facts.authoringType);
    add("Symbol designer", facts.designer ? "yes" : "no");
    add("Made", facts.generated);
    const notes = [data.truncatedNote, data.previewNote].filter(Boolean);
    if (notes.length) {
      $("page-note").textContent = notes.join(" ");
      $("page-note").hidden = false;
    }
  }

  function fillViewChoices(select) {
    data.views.forEach((view, index) => {
      select.append(element("option", { value: String(index) }, view.specification || "None"));
    });
  }

  function fillFilterChoices() {
    const codes = [...new Set(data.reasons.map((reason) => reason[0]))].sort();
    filterBox.append(element("option", { value: "all" }, "all items"),
                     element("option", { value: "shown" }, "shown items"),
                     element("option", { value: "hidden" }, "hidden items"));
    for (const code of codes) {
      filterBox.append(element("option", { value: "reason:" + code }, "hidden: " + code));
    }
  }

  function showViewFacts() {
    const view = data.views[state.view];
    $("spec-name").textContent = view.specification || "None";
    $("member-view-title").textContent = view.title || "";
    $("shown-count").textContent = String(view.shownCount);
    $("hidden-count").textContent = String(view.hiddenCount);
    $("view-note").textContent = view.note || "";
    $("view-note").hidden = !view.note;
    $("match-count").textContent = state.visible
      ? ` · ${state.visible.matches} matching` : "";
  }

  // --- the rows -----------------------------------------------------------------------

  const rowOfItem = (item) => item >= 0 ? state.rowOf[item] : -1;

  function reflow() {
    state.flat = tree.flatten(states(), state.visible, expansion());
    state.rowOf.fill(-1);
    state.flat.rows.forEach((item, row) => { state.rowOf[item] = row; });
    rowsBox.style.height = `${state.flat.rows.length * ROW_HEIGHT}px`;
    $("empty").hidden = state.flat.rows.length > 0;
    draw();
  }

  function draw() {
    const { rows } = state.flat;
    const first = Math.max(0, Math.floor(pane.scrollTop / ROW_HEIGHT) - OVERSCAN);
    const last = Math.min(rows.length,
      Math.ceil((pane.scrollTop + pane.clientHeight) / ROW_HEIGHT) + OVERSCAN);
    const fragment = document.createDocumentFragment();
    for (let row = first; row < last; ++row) fragment.append(rowElement(row));
    rowsBox.replaceChildren(fragment);
    const activeRow = rowOfItem(state.active);
    if (activeRow >= first && activeRow < last) {
      pane.setAttribute("aria-activedescendant", "row-" + state.active);
    } else {
      pane.removeAttribute("aria-activedescendant");
    }
  }

  function previewElement(item, className) {
    const preview = tree.preview[item] >= 0 ? data.previews[tree.preview[item]] : null;
    if (!preview) return element("span", { className: className + " none", "aria-hidden": "true" });
    return element("img", { className, src: preview.uri, alt: "" });
  }

  function rowElement(row) {
    const item = state.flat.rows[row];
    const itemState = states()[item];
    const folder = tree.isFolder(item);
    const hidden = itemState >= 2;
    const node = element("div", {
      id: "row-" + item,
      className: "row" + (hidden ? " filtered-out" : "") + (folder ? " folder" : " symbol") +
        (item === state.active ? " active" : ""),
      role: "treeitem",
      "aria-level": String(tree.level[item] + 1),
      "aria-posinset": String(state.flat.position[row]),
      "aria-setsize": String(state.flat.setSize[row]),
      "aria-selected": String(item === state.selected),
      "data-item": String(item),
      title: tree.id[item],
    });
    node.style.top = `${row * ROW_HEIGHT}px`;
    node.style.paddingLeft = `${0.4 + tree.level[item] * 1.25}em`;
    const empty = tree.end[item] === item + 1;
    if (folder && !empty) {
      node.setAttribute("aria-expanded", String(Boolean(expansion()[item])));
      node.append(element("span", { className: "toggle", "aria-hidden": "true" }));
    } else {
      node.append(element("span", { className: "toggle leaf", "aria-hidden": "true" }));
    }
    if (!folder) node.append(previewElement(item, "preview"));
    node.append(element("span", { className: "name" }, tree.name[item] || "(unnamed)"));
    const beside = besideName(item);
    if (beside) node.append(element("span", { className: "id" }, beside));
    if (folder) node.append(folderCounts(item, hidden, empty));
    if (hidden) {
      const [code, text] = tree.reason(itemState);
      node.append(element("span", { className: "reason", "data-code": code }, "hidden: " + text));
    }
    return node;
  }

  // The id or path a row shows beside the name: a managed class id only when it is not the
  // name, a native path relative to the library folder.
  function besideName(item) {
    const shown = data.libraryFolder ? tree.path[item] : tree.id[item];
    return shown === tree.name[item] ? "" : shown;
  }

  function folderCounts(item, hidden, empty) {
    if (hidden && empty) return element("span", { className: "counts-below closed" }, "not opened by the navigator");
    const shown = state.counts.shown[item];
    const hiddenBelow = state.counts.hidden[item];
    return element("span", { className: "counts-below" },
      `${shown} shown` + (hiddenBelow ? ` · ${hiddenBelow} hidden` : ""));
  }

  // --- focus, selection, details --------------------------------------------------------

  function scrollToRow(row) {
    const top = row * ROW_HEIGHT;
    if (top < pane.scrollTop) pane.scrollTop = top;
    else if (top + ROW_HEIGHT > pane.scrollTop + pane.clientHeight) {
      pane.scrollTop = top + ROW_HEIGHT - pane.clientHeight;
    }
  }

  function focusItem(item) {
    state.active = item;
    const row = rowOfItem(item);
    if (row >= 0) scrollToRow(row);
    draw();
  }

  function select(item, updateAnchor) {
    state.selected = item;
    focusItem(item);
    showDetails(item);
    if (updateAnchor) {
      history.replaceState(null, "", "#" + encodeURIComponent(tree.id[item]));
    }
  }

  function fact(list, label, value) {
    if (value === undefined || value === null || value === "") return;
    list.append(element("dt", { textContent: label }),
                typeof value === "string" ? element("dd", { textContent: value }) : element("dd", {}, value));
  }

  function showDetails(item) {
    const body = $("details-body");
    body.replaceChildren();
    const itemStates = states();
    const folder = tree.isFolder(item);
    const extra = tree.details(item);
    body.append(element("h3", { className: "details-name" }, tree.name[item] || "(unnamed)"));
    if (!folder) {
      const preview = tree.preview[item] >= 0 ? data.previews[tree.preview[item]] : null;
      if (preview) {
        const image = element("img", { src: preview.uri, alt: `preview of ${tree.name[item]}` });
        // A small preview is drawn larger, pixel for pixel, so that one can see it.
        if (preview.width && preview.width < MIN_PREVIEW_SIDE && preview.height < MIN_PREVIEW_SIDE) {
          const scale = Math.floor(MIN_PREVIEW_SIDE / Math.max(preview.width, preview.height));
          image.width = preview.width * scale;
          image.height = preview.height * scale;
          image.className = "small";
        }
        const figure = element("figure", { className: "large-preview" }, image);
        if (preview.thumbnail) {
          figure.append(element("figcaption", {},
            `a ${preview.width} × ${preview.height} px thumbnail of a ${Math.round(preview.bytes / 1024)} KiB image`));
        }
        body.append(figure);
      } else {
        body.append(element("p", { className: "quiet" }, "no preview"));
      }
    }
    const list = element("dl", { className: "facts" });
    const described = tree.describe(item, itemStates);
    fact(list, "Shown", described.shown ? "yes" : "no");
    if (!described.shown) {
      fact(list, "Why", described.text.replace(/^hidden: /, ""));
      fact(list, "Rule", described.code);
      fact(list, "Decided by", described.predicate);
    }
    fact(list, "Kind", tree.kindName(item));
    fact(list, "Id", tree.id[item]);
    if (data.libraryFolder && tree.path[item] !== tree.id[item]) fact(list, "Path", tree.path[item]);
    if (!folder) fact(list, "Symbol type", TreeModel.symbolTypeText(tree.type[item]));
    fact(list, "Definition file", extra.definitionFile);
    fact(list, "Image file", extra.imageFile);
    if (folder) {
      if (itemStates[item] >= 2 && tree.end[item] === item + 1) {
        fact(list, "Contents", "The navigator does not open a hidden folder, so what it holds is not listed.");
      } else {
        fact(list, "Below", `${state.counts.shown[item]} shown, ${state.counts.hidden[item]} hidden`);
      }
    }
    body.append(list);
    if (extra.attributes && extra.attributes.length) body.append(attributeTable(extra.attributes));
    if (data.views.length > 1) body.append(otherViews(item));
    const command = inspectCommand(item);
    if (command) {
      body.append(element("p", { className: "label" }, "More with"),
                  element("pre", { className: "command" }, element("code", {}, command)));
    }
    body.append(element("p", {}, element("a", { href: "#" + encodeURIComponent(tree.id[item]) },
      "Link to this item")));
  }

  function attributeTable(attributes) {
    const table = element("table", { className: "attributes" },
      element("caption", {}, "Attributes"),
      element("thead", {}, element("tr", {}, element("th", { scope: "col" }, "Id"),
        element("th", { scope: "col" }, "Name"), element("th", { scope: "col" }, "Value"))));
    const body = element("tbody");
    for (const [id, name, value] of attributes) {
      body.append(element("tr", {}, element("td", {}, id), element("td", {}, name),
                          element("td", {}, value)));
    }
    table.append(body);
    return table;
  }

  function otherViews(item) {
    const list = element("ul", { className: "other-views" });
    data.views.forEach((view, index) => {
      list.append(element("li", {}, element("b", {}, (view.specification || "None") + ": "),
        tree.describe(item, view.states).text + (index === state.view ? " (this view)" : "")));
    });
    return element("div", {}, element("p", { className: "label" }, "Under each specification"), list);
  }

  function inspectCommand(item) {
    const base = data.facts.command;
    if (!base) return "";
    const id = TreeModel.shellQuoted(tree.id[item]);
    if (!tree.isFolder(item)) return `${base} symbol ${id}`;
    return data.facts.mode === "managed" ? `${base} class-symbols ${id}` : "";
  }

  // --- narrowing and opening ---------------------------------------------------------------

  function narrow() {
    state.visible = tree.match(searchBox.value, filterBox.value, states());
    state.searchExpanded = state.visible ? tree.allExpanded(true) : null;
    showViewFacts();
    reflow();
  }

  function setExpanded(item, open) {
    expansion()[item] = open ? 1 : 0;
    reflow();
  }

  function expandAll(open) {
    if (state.visible) state.searchExpanded = tree.allExpanded(open);
    else state.expanded = tree.allExpanded(open);
    if (!open && state.active >= 0) state.active = tree.ancestors(state.active).pop() ?? state.active;
    reflow();
  }

  function switchView(index) {
    state.view = index;
    state.counts = tree.counts(states());
    state.visible = tree.match(searchBox.value, filterBox.value, states());
    if (state.visible) state.searchExpanded = tree.allExpanded(true);
    showViewFacts();
    reflow();
    if (state.selected >= 0) showDetails(state.selected);
  }

  // #ID: opens the folders above the item and selects it; an id that names nothing says so.
  function followAnchor() {
    const id = decodeURIComponent(location.hash.slice(1));
    const message = $("anchor-note");
    message.hidden = true;
    if (!id) return;
    const item = tree.byId.get(id);
    if (!$("differences").hidden) openDifferences(false);
    if (item === undefined) {
      message.textContent = `No item of this page has the id ${id}.`;
      message.hidden = false;
      return;
    }
    if (states()[item] === TreeModel.ABSENT) {
      const other = data.views.findIndex((view) => view.states[item] !== TreeModel.ABSENT);
      if (other >= 0) {
        viewBox.value = String(other);
        switchView(other);
      }
    }
    if (state.visible && !state.visible[item]) {
      searchBox.value = "";
      filterBox.value = "all";
      narrow();
    }
    for (const above of tree.ancestors(item)) expansion()[above] = 1;
    reflow();
    select(item, false);
  }

  // --- differences between two views ------------------------------------------------------

  function showDifferences() {
    const a = Number($("diff-a").value);
    const b = Number($("diff-b").value);
    const viewA = data.views[a];
    const viewB = data.views[b];
    const found = tree.differences(viewA.states, viewB.states);
    const nameA = viewA.specification || "None";
    const nameB = viewB.specification || "None";
    $("diff-summary").textContent = found.length === 0
      ? `${nameA} and ${nameB} show the same items.`
      : `${found.length} item${found.length === 1 ? "" : "s"} shown under one and not the other.`;
    const table = $("diff-table");
    table.hidden = found.length === 0;
    $("diff-head-a").textContent = nameA;
    $("diff-head-b").textContent = nameB;
    const body = element("tbody");
    for (const item of found) {
      const cell = (states) => {
        const described = tree.describe(item, states);
        return element("td", { className: described.shown ? "shown" : "not-shown" }, described.text);
      };
      body.append(element("tr", { "data-item": String(item) },
        element("th", { scope: "row" }, element("a", { href: "#" + encodeURIComponent(tree.id[item]) },
          tree.name[item] || "(unnamed)"), element("span", { className: "id" }, besideName(item))),
        cell(viewA.states), cell(viewB.states)));
    }
    table.querySelector("tbody").replaceWith(body);
  }

  function openDifferences(open) {
    $("differences").hidden = !open;
    $("browser").hidden = open;
    $("show-differences").setAttribute("aria-pressed", String(open));
    if (open) showDifferences();
  }

  // --- events ---------------------------------------------------------------------------

  function onTreeKey(event) {
    const { rows } = state.flat;
    const at = rowOfItem(state.active);
    const action = TreeModel.keyAction(event.key, at, rows, tree, expansion());
    if (!action) return;
    event.preventDefault();
    if ("focus" in action) focusItem(rows[action.focus]);
    else if ("expand" in action) setExpanded(action.expand, true);
    else if ("collapse" in action) setExpanded(action.collapse, false);
    else if ("select" in action) select(action.select, true);
  }

  function onRowClick(event) {
    const row = event.target.closest(".row");
    if (!row) return;
    const item = Number(row.dataset.item);
    if (event.target.classList.contains("toggle") && tree.isFolder(item)) {
      state.active = item;
      setExpanded(item, !expansion()[item]);
    } else {
      select(item, true);
    }
    pane.focus({ preventScroll: true });
  }

  function onPageKey(event) {
    const typing = event.target instanceof HTMLInputElement ||
      event.target instanceof HTMLSelectElement || event.target instanceof HTMLTextAreaElement;
    if (event.key === "/" && !typing) {
      event.preventDefault();
      searchBox.focus();
      searchBox.select();
    } else if (event.key === "Escape" && (event.target === searchBox || !typing)) {
      if (searchBox.value !== "" || filterBox.value !== "all") {
        searchBox.value = "";
        filterBox.value = "all";
        narrow();
      }
      if (event.target === searchBox) pane.focus();
    }
  }

  let drawPending = false;
  pane.addEventListener("scroll", () => {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(() => {
      drawPending = false;
      draw();
    });
  });
  pane.addEventListener("keydown", onTreeKey);
  pane.addEventListener("focus", () => {
    if (rowOfItem(state.active) < 0 && state.flat.rows.length) focusItem(state.flat.rows[0]);
  });
  rowsBox.addEventListener("click", onRowClick);
  document.addEventListener("keydown", onPageKey);
  searchBox.addEventListener("input", narrow);
  filterBox.addEventListener("change", narrow);
  viewBox.addEventListener("change", () => switchView(Number(viewBox.value)));
  $("expand-all").addEventListener("click", () => expandAll(true));
  $("collapse-all").addEventListener("click", () => expandAll(false));
  $("show-differences").addEventListener("click", () => openDifferences($("differences").hidden));
  $("diff-a").addEventListener("change", showDifferences);
  $("diff-b").addEventListener("change", showDifferences);
  window.addEventListener("hashchange", followAnchor);
  window.addEventListener("resize", draw);

  showFacts();
  fillViewChoices(viewBox);
  fillViewChoices($("diff-a"));
  fillViewChoices($("diff-b"));
  $("diff-b").value = String(Math.min(1, data.views.length - 1));
  fillFilterChoices();
  $("view-choice").hidden = data.views.length < 2;
  $("spec-fact").hidden = data.views.length > 1;
  $("show-differences").hidden = data.views.length < 2;
  state.counts = tree.counts(states());
  showViewFacts();
  reflow();
  followAnchor();
  // What tests and the benchmark read: the model and the page's state.
  window.reusoTreePage = { tree, state, data, reflow, narrow };
})();
