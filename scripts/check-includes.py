#!/usr/bin/env python3
"""Checks that the folders of src/ include one another downward only.

Reads every #include line of src/ and fails (exit status 1, one line per
fault) on:
  - an include from a lower layer to a higher one,
  - a circle of includes between folders,
  - a widget, chart, printer or multimedia header in a core file (the core
    library links only Qt Core and Gui).

Layers, bottom first (a layer includes only the layers below it):
  foundations (core part) < document < transfer < <subsystem>/core/ folders
  < foundations' widget part < shell < ledger < entry
  < window subsystems (automonthly, autoannual, stats, ...) < app < main.cpp
Folders on one level (two core/ folders, two window subsystems) may include
one another as long as no circle forms. For circles, a window subsystem and
its core/ folder count as one: stats/ including statdetail/core/ while
statdetail/ includes stats/ is a circle between stats and statdetail. A
folder not named here counts as a window subsystem. Foundations' widget part
is the list QF_FOUNDATIONS_UI in CMakeLists.txt, the same list that puts
those files in the UI library.

Usage: check-includes.py [repository root]   (default: the script's parent)
       check-includes.py --self-test         (runs the check on small made-up
                                               trees and fails when it misjudges
                                               one)
"""

import os
import re
import sys
import tempfile

RANKS = {
    'foundations': 0,
    'document': 1,
    'transfer': 2,
    '*/core': 3,
    'foundations(ui)': 4,
    'shell': 5,
    'ledger': 6,
    'entry': 7,
    '*window': 8,
    'app': 9,
    'main': 10,
}
CORE_RANK = 3   # this rank and below: the core library

# Qt modules a core file may not use, and the headers the core may not name.
FORBIDDEN_MODULES = ('QtWidgets', 'QtCharts', 'QtPrintSupport', 'QtMultimedia',
                     'QtMultimediaWidgets', 'QtNetwork')
FALLBACK_FORBIDDEN = {
    'QWidget', 'QApplication', 'QMainWindow', 'QDialog', 'QLabel', 'QLineEdit',
    'QPushButton', 'QComboBox', 'QCheckBox', 'QTableView', 'QHeaderView', 'QMenu',
    'QMenuBar', 'QAction', 'QMessageBox', 'QFileDialog', 'QColorDialog', 'QStyle',
    'QScrollBar', 'QToolButton', 'QAbstractItemView', 'QStyledItemDelegate',
    'QPrinter', 'QPrintDialog', 'QPageSetupDialog', 'QPrintPreviewDialog',
    'QChart', 'QChartView', 'QPieSeries', 'QBarSeries', 'QLineSeries',
    'QMediaPlayer', 'QSoundEffect', 'QAudioOutput', 'QLocalServer', 'QLocalSocket',
}


def qt_header_dir():
    for candidate in ('/usr/include/x86_64-linux-gnu/qt6', '/usr/include/aarch64-linux-gnu/qt6',
                      '/usr/include/qt6', '/usr/local/include/qt6'):
        if os.path.isdir(os.path.join(candidate, 'QtCore')):
            return candidate
    return None


def forbidden_headers():
    names = set(FALLBACK_FORBIDDEN)
    base = qt_header_dir()
    if base:
        for module in FORBIDDEN_MODULES:
            folder = os.path.join(base, module)
            if os.path.isdir(folder):
                names.update(n for n in os.listdir(folder) if n.startswith('Q') and '.' not in n)
    # QtWidgets/qwidget.h style names too
    return names


def foundations_ui_files(root):
    cmake = os.path.join(root, 'CMakeLists.txt')
    if not os.path.exists(cmake):
        return set()
    with open(cmake, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'set\(QF_FOUNDATIONS_UI\s+([^)]*)\)', text)
    return set(m.group(1).split()) if m else set()


def unit_of(rel, UI_FOUNDATIONS):
    """The folder a file of src/ belongs to, and its rank."""
    parts = rel.split('/')
    if len(parts) == 1:
        return 'main', RANKS['main']
    top = parts[0]
    if top == 'foundations':
        if '/'.join(parts[1:]) in UI_FOUNDATIONS:
            return 'foundations(ui)', RANKS['foundations(ui)']
        return 'foundations', RANKS['foundations']
    if top in ('document', 'transfer', 'shell', 'ledger', 'entry', 'app'):
        return top, RANKS[top]
    if len(parts) > 2 and parts[1] == 'core':
        return top + '/core', RANKS['*/core']
    return top, RANKS['*window']


def subsystem_of(unit):
    """The subsystem a folder belongs to when looking for circles: a window
    subsystem's core/ folder is part of it."""
    return unit[:-len('/core')] if unit.endswith('/core') else unit


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def check(root, forbidden):
    """The faults of the tree at `root`, one text each."""
    SRC = os.path.join(root, 'src')
    ui_foundations = foundations_ui_files(root)
    faults = []
    edges = {}   # unit -> {unit: (file, line)}
    for dirpath, _, filenames in os.walk(SRC):
        for name in sorted(filenames):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, SRC).replace(os.sep, '/')
            unit, rank = unit_of(rel, ui_foundations)
            with open(path, encoding='utf-8', errors='replace') as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                where = f'src/{rel}:{number}'
                if kind == '<':
                    header = target.split('/')[-1]
                    module = target.split('/')[0] if '/' in target else None
                    if rank <= CORE_RANK and (header in forbidden or module in FORBIDDEN_MODULES
                                              or target in FORBIDDEN_MODULES):
                        faults.append(f'{where}: core file includes <{target}> '
                                      f'(the core links only Qt Core and Gui)')
                    continue
                if not os.path.exists(os.path.join(SRC, target)):
                    # A file of the same folder named without its folder.
                    local = os.path.join(dirpath, target)
                    if os.path.exists(local):
                        target = os.path.relpath(local, SRC).replace(os.sep, '/')
                    else:
                        continue
                other, other_rank = unit_of(target, ui_foundations)
                if other == unit:
                    continue
                if other_rank > rank:
                    faults.append(f'{where}: {unit} includes "{target}" of {other}, a higher layer')
                a, b = subsystem_of(unit), subsystem_of(other)
                if a != b:
                    edges.setdefault(a, {}).setdefault(b, f'{where}: "{target}"')

    # Circles between folders (strongly connected components).
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    for v in sorted(set(edges) | {w for ws in edges.values() for w in ws}):
        if v not in index:
            visit(v)
    for component in components:
        links = [f'{a} -> {b} ({edges[a][b]})' for a in component for b in edges.get(a, {})
                 if b in component]
        faults.append('circle between ' + ', '.join(component) + ': ' + '; '.join(links))

    return faults


# Made-up trees for --self-test: file -> its includes, and the kind of fault
# expected ('' for none).
SELF_TESTS = [
    ('window subsystems including each other one way',
     {'stats/w.cpp': ['statdetail/core/k.h'], 'statdetail/core/k.h': [], 'statdetail/d.cpp': ['stats/core/r.h'],
      'stats/core/r.h': []}, 'circle between statdetail, stats'),
    ('a window folder and the core folder of another, both ways',
     {'stats/w.cpp': ['statdetail/core/k.h'], 'statdetail/core/k.h': [], 'statdetail/d.cpp': ['stats/w.h'],
      'stats/w.h': []}, 'circle between statdetail, stats'),
    ('two window folders, both ways',
     {'budget/b.cpp': ['prefs/p.h'], 'prefs/p.h': [], 'prefs/p.cpp': ['budget/b.h'], 'budget/b.h': []},
     'circle between budget, prefs'),
    ('two core folders, both ways',
     {'budget/core/b.cpp': ['stats/core/s.h'], 'stats/core/s.h': [], 'stats/core/s.cpp': ['budget/core/b.h'],
      'budget/core/b.h': []}, 'circle between budget, stats'),
    ('a window folder and its own core folder',
     {'stats/w.cpp': ['stats/core/r.h'], 'stats/core/r.h': ['transfer/t.h'], 'transfer/t.h': []}, ''),
    ('one way only',
     {'statdetail/d.cpp': ['stats/core/r.h', 'stats/w.h'], 'stats/core/r.h': [], 'stats/w.h': ['transfer/t.h'],
      'transfer/t.h': []}, ''),
    ('upward',
     {'transfer/t.cpp': ['stats/core/r.h'], 'stats/core/r.h': []}, 'a higher layer'),
    ('widget header in a core folder',
     {'stats/core/r.cpp': ['<QWidget>']}, 'core file includes <QWidget>'),
]


def self_test():
    failures = []
    for name, files, expected in SELF_TESTS:
        with tempfile.TemporaryDirectory() as root:
            for path, includes in files.items():
                full = os.path.join(root, 'src', path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w', encoding='utf-8') as f:
                    for include in includes:
                        f.write(f'#include {include}\n' if include.startswith('<')
                                else f'#include "{include}"\n')
            faults = check(root, set(FALLBACK_FORBIDDEN))
        if expected and not any(expected in fault for fault in faults):
            failures.append(f'{name}: expected a fault with "{expected}", got {faults}')
        if not expected and faults:
            failures.append(f'{name}: expected no fault, got {faults}')
    for failure in failures:
        print('self-test: ' + failure)
    if failures:
        return 1
    print(f'check-includes self-test: {len(SELF_TESTS)} trees judged right')
    return 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == '--self-test':
        return self_test()
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    faults = check(root, forbidden_headers())
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-includes: {len(faults)} fault(s)')
        return 1
    print('check-includes: every folder includes only the layers below it')
    return 0


if __name__ == '__main__':
    sys.setrecursionlimit(10000)
    sys.exit(main())
