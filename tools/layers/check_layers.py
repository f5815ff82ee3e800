#!/usr/bin/env python3
"""Checks the include lines of the program's sources against its layers.

The layers are read from layers.txt. A file may include its own folder and the
folders of the layers before it, never one above it; inside a layer, only the
folders before it in the layer's order; a file of the machine library may not
include Qt Widgets. The table of layers in docs/architecture.md must follow
layers.txt.
With --dot it prints the folders and their includes as a Graphviz graph instead.
"""
import argparse
import pathlib
import re
import sys



def read_layers(path):
    """The layers of layers.txt, lowest first: each a list of its ordered
    groups, each group a list of folders."""
    layers = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            layers.append([group.split() for group in line.split("<")])
    return layers


LAYERS = []  # the folders of each layer, filled by main()
RANKS = {}  # folder -> (layer, place inside the layer)
# The Qt Widgets headers, by the names the module installs.
QT_WIDGETS_DIRS = ["/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets"]
TARGET_SOURCES = re.compile(r"target_sources\(\s*(\w+)\s+PRIVATE([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def use_layers(layers):
    LAYERS.clear()
    RANKS.clear()
    for index, groups in enumerate(layers):
        LAYERS.append([folder for group in groups for folder in group])
        for place, group in enumerate(groups):
            for folder in group:
                RANKS[folder] = (index, place)


def layer_of(folder):
    rank = RANKS.get(folder)
    return None if rank is None else rank[0]


def rank_of(folder):
    return RANKS.get(folder)


def sources(root):
    for folders in LAYERS:
        for folder in folders:
            for path in sorted((root / folder).rglob("*")):
                if path.suffix in (".h", ".cpp"):
                    yield path.relative_to(root)


def includes(root, path):
    for number, line in enumerate((root / path).read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1) == "<", match.group(2)


def widget_headers():
    for folder in map(pathlib.Path, QT_WIDGETS_DIRS):
        if folder.is_dir():
            return {entry.name for entry in folder.iterdir()}
    sys.exit("no Qt Widgets headers found: install qt6-base-dev")


def window_files(root):
    """The sources that CMake puts into the window library, with their headers."""
    found = set()
    for cmake in root.rglob("CMakeLists.txt"):
        for target, names in TARGET_SOURCES.findall(cmake.read_text(encoding="utf-8")):
            if target != "kalvera_ui":
                continue
            for name in names.split():
                source = (cmake.parent / name).relative_to(root)
                found.add(source.with_suffix(".cpp").as_posix())
                found.add(source.with_suffix(".h").as_posix())
    return found


def faults(root):
    widgets = widget_headers()
    windows = window_files(root)
    for path in sources(root):
        own = path.parts[0]
        for number, system, name in includes(root, path):
            where = f"{path}:{number}"
            if system:
                header = name.removeprefix("QtWidgets/")
                if header in widgets and path.as_posix() not in windows:
                    yield f"{where}: the machine library includes Qt Widgets <{name}>"
                continue
            target = name.split("/")[0]
            if layer_of(target) is None or target == own:
                continue
            if layer_of(target) > layer_of(own):
                yield f"{where}: {own}/ includes {name}, a layer above it"
            elif rank_of(target) > rank_of(own):
                yield f"{where}: {own}/ includes {name}, which comes after it inside its layer"


def edges(root):
    found = set()
    for path in sources(root):
        own = path.parts[0]
        for _, system, name in includes(root, path):
            target = name.split("/")[0]
            if not system and layer_of(target) is not None and target != own:
                found.add((own, target))
    return found


def dot(root):
    """The folders as boxes, one row a layer with the program's entry on top,
    and an arrow from each folder to every folder it includes: all of them
    point down; one that pointed up would be drawn red."""
    lines = ["digraph layers {", "  rankdir=TB;", "  newrank=true;", '  fontname="DejaVu Sans";',
             '  labelloc=t; label="Source folders by layer; an arrow: includes";',
             '  node [shape=box, fontname="DejaVu Sans"];']
    for folders in LAYERS:
        names = " ".join(f'"{f}";' for f in folders)
        lines.append(f"  {{ rank=same; {names} }}")
    # Rows in the order of the layers, whichever arrows there are.
    for lower, higher in zip(LAYERS, LAYERS[1:]):
        lines.append(f'  "{higher[0]}" -> "{lower[0]}" [style=invis];')
    for own, target in sorted(edges(root)):
        upward = rank_of(target) > rank_of(own)
        style = ' [color=red, penwidth=3, label="up"]' if upward else ""
        lines.append(f'  "{own}" -> "{target}"{style};')
    lines.append("}")
    return "\n".join(lines)


TABLE_ROW = re.compile(r"^\|\s*(\d+)\s*\|([^|]*)\|")


# The page that holds the table of layers.
LAYERS_PAGE = pathlib.Path("docs/architecture.md")


def table_faults(root):
    """The table of layers in docs/architecture.md: one row a layer, numbered
    from 1, naming the folders of that layer in the order of layers.txt."""
    rows = []
    in_table = False
    for line in (root / LAYERS_PAGE).read_text(encoding="utf-8").splitlines():
        if line.startswith("| layer |"):
            in_table = True
            continue
        if in_table and not line.startswith("|"):
            break
        match = TABLE_ROW.match(line) if in_table else None
        if match:
            rows.append((int(match.group(1)), re.findall(r"`([\w-]+)/`", match.group(2))))
    wanted = [(index + 1, folders) for index, folders in enumerate(LAYERS)]
    if rows != wanted:
        yield f"{LAYERS_PAGE}: the table of layers says {rows}, layers.txt says {wanted}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root", nargs="?", default=pathlib.Path(__file__).resolve().parents[2])
    parser.add_argument("--dot", action="store_true", help="print the include graph for Graphviz")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    use_layers(read_layers(root / "layers.txt"))
    if args.dot:
        print(dot(root))
        return 0
    found = list(faults(root)) + list(table_faults(root))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} fault(s): the layers are broken")
        return 1
    print("every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
