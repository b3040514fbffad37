#!/usr/bin/env python3
"""Fails when an #include crosses the module layering upwards.

Every target sees all of SDK/Inc, so the compiler cannot refuse an upward
include; this check walks the include graph of the sources instead and is run
by the test command (CTest test "Layering"). The layers, lowest first:

    Tier0 <- Component <- Engine
    Tier0 <- RenderDevice (interfaces) <- Engine, GLRenderDeviceES
    Tier0 <- physics interfaces (SDK/Inc/Engine/Physics/phys_*.h) <- Engine, Box2DDrv
    everything <- LibAux <- the game

Inside the engine the subfolders (Scene, Animation, Actor, Physics, ...) may
use each other but must not form a cycle; every include counts, there is no
exemption. Test suites see their module, what
it sees and the test support; TestSupport itself stays on Tier0, and the
engine start-up fixture (Tests/Support/Engine) and the engine-level test
suites may reach the GL device (tests use the concrete headless device).

Usage: check-layering.py [repository root]
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.inl', '.c', '.cc', '.cpp')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

INTERFACES = {'Tier0', 'Component', 'RenderDevice', 'PhysicsInterfaces'}
ENGINE_VIEW = INTERFACES | {'Engine'}
LIBRARIES = ENGINE_VIEW | {'GLRenderDeviceES', 'Box2DDrv', 'NetDevice'}

# What each module may include besides itself.
ALLOWED = {
    'Tier0': set(),
    'Component': {'Tier0'},
    'RenderDevice': {'Tier0'},
    'PhysicsInterfaces': {'Tier0'},
    'Engine': INTERFACES,
    'GLRenderDeviceES': {'Tier0', 'RenderDevice'},
    'Box2DDrv': {'Tier0', 'PhysicsInterfaces'},
    'NetDevice': ENGINE_VIEW,
    'LibAux': LIBRARIES,
    'Vozurur': LIBRARIES | {'LibAux'},
    'TestSupport': {'Tier0'},
    'TestSupportEngine': ENGINE_VIEW | {'GLRenderDeviceES', 'TestSupport'},
    # The content tools write their files with the test support's writers.
    'Tools': LIBRARIES | {'LibAux', 'TestSupport'},
    # The game's benchmarks time the game's own classes.
    'Bench': LIBRARIES | {'LibAux', 'Vozurur', 'TestSupport', 'TestSupportEngine'},
    'Fuzz': LIBRARIES | {'LibAux', 'TestSupport', 'TestSupportEngine'},
}
# Test suites: the module under test, what it sees, and the test support.
for module in ('Tier0', 'Component', 'GLRenderDeviceES'):
    ALLOWED['Tests/' + module] = ALLOWED[module] | {module, 'TestSupport'}
# Engine-level suites may also use the GL device's headers: their fixtures
# bring up the concrete headless device.
for module in ('Engine', 'Box2DDrv', 'NetDevice', 'LibAux', 'Vozurur'):
    ALLOWED['Tests/' + module] = (ALLOWED[module] | ENGINE_VIEW
                                  | {module, 'GLRenderDeviceES', 'TestSupport', 'TestSupportEngine'})
ALLOWED['Tests/LinkCheck'] = ENGINE_VIEW
# The content suites load object files through the whole engine, like the engine suite.
ALLOWED['Tests/EngineContent'] = ALLOWED['Tests/Engine']
# The application's suite runs the whole program, like the LibAux suite, and
# checks the content tools' compilers.
ALLOWED['Tests/Application'] = ALLOWED['Tests/LibAux'] | {'Tools'}
# The game's start-up suite runs the game inside a started application, like
# the game's suite, and shares that suite's fixtures.
ALLOWED['Tests/VozururApp'] = ALLOWED['Tests/Vozurur'] | {'Tests/Vozurur'}


def component(path):
    """The component of a repository-relative path: a module, or Engine/<Subfolder>."""
    parts = path.split('/')
    if parts[:2] == ['SDK', 'Inc'] and len(parts) > 3:
        module = parts[2]
        if module == 'Engine':
            if parts[3] == 'Physics' and parts[-1].startswith('phys_'):
                return 'PhysicsInterfaces'
            return 'Engine/' + parts[3] if len(parts) > 4 else 'Engine'
        return module
    if parts[0] == 'Src' and len(parts) > 2:
        if parts[1] == 'Engine':
            return 'Engine/' + parts[2] if len(parts) > 3 else 'Engine'
        return parts[1]
    if parts[0] == 'Tests' and len(parts) > 2:
        if parts[1] == 'Support':
            return 'TestSupportEngine' if parts[2] == 'Engine' else 'TestSupport'
        return 'Tests/' + parts[1]
    if parts[0] == 'Projects':
        return 'Vozurur'
    if parts[0] in ('Bench', 'Fuzz', 'Tools'):
        return parts[0]
    return None


def module_of(comp):
    return comp.split('/')[0] if comp.startswith('Engine/') else comp


def include_roots(path):
    """Folders a file's quoted includes are looked up in, after its own folder."""
    parts = path.split('/')
    roots = ['SDK/Inc']
    if parts[0] == 'Src' and len(parts) > 2:
        roots.append('Src/' + parts[1])
    if parts[0] == 'Tests' and len(parts) > 2 and parts[1] == 'Support':
        roots.append('Tests/Support/Src')
        roots.append('Tests/Support/Engine/Src')
    if parts[0] in ('Tests', 'Bench', 'Fuzz', 'Tools', 'Projects'):
        roots.append('Tests/Support/Inc')
        roots.append('Tests/Support/Engine/Inc')
    return roots


def resolve(root, path, quote, name):
    candidates = []
    if quote == '"':
        candidates.append(os.path.join(os.path.dirname(path), name))
    candidates += [os.path.join(r, name) for r in include_roots(path)]
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, '/')
    return None  # a system header


def sources(root):
    for top in ('SDK', 'Src', 'Tests', 'Bench', 'Fuzz', 'Tools', 'Projects'):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def find_cycles(edges):
    """Strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on_stack, cycles = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == node:
                    break
            if len(group) > 1:
                cycles.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return cycles


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    errors = []
    engine_edges = {}   # Engine/<Sub> -> {Engine/<Sub>}
    edge_example = {}   # (from, to) -> "file:line"
    for path in sources(root):
        source_comp = component(path)
        if source_comp is None:
            continue
        source_module = module_of(source_comp)
        allowed = ALLOWED.get(source_module)
        if allowed is None:
            errors.append('%s: module %s has no place in the layering (tools/check-layering.py)' % (path, source_module))
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1), match.group(2))
                target_comp = component(target) if target else None
                if target_comp is None or target_comp == source_comp:
                    continue
                target_module = module_of(target_comp)
                where = '%s:%d' % (path, number)
                if target_module != source_module and target_module not in allowed:
                    errors.append('%s: %s must not include "%s" (%s)' % (where, source_comp, match.group(2), target_comp))
                if source_comp.startswith('Engine/') and target_comp.startswith('Engine/'):
                    engine_edges.setdefault(source_comp, set()).add(target_comp)
                    edge_example.setdefault((source_comp, target_comp), where)
    for cycle in find_cycles(engine_edges):
        members = set(cycle)
        links = ['%s -> %s (%s)' % (a, b, edge_example[(a, b)])
                 for a in cycle for b in sorted(engine_edges.get(a, ())) if b in members]
        errors.append('engine subfolders include each other in a cycle: %s\n    %s'
                      % (', '.join(cycle), '\n    '.join(links)))
    for error in errors:
        print(error)
    if errors:
        print('check-layering: %d violation(s)' % len(errors))
        return 1
    print('check-layering: the include graph follows the layering')
    return 0


if __name__ == '__main__':
    sys.exit(main())
