#!/usr/bin/env python3
"""The layering rules, checked. Every build runs this (the check_layers
target), so a file that reaches outside its layer fails the build.

  1. The layers form one strict order (LAYERS, lowest first). A layer names
     the layers it uses; each must come before it, so no two layers can ever
     include each other. Every include spelling is read: quoted, angled and
     relative ("../x.h", or a name found beside the including file).
  2. A module's private/ folder is reached only from the module's own sources
     and private headers (and from tests/, which this check does not read, and
     bench/); PRIVATE_FRIENDS names the one exception. No public header
     includes a private one, so nothing hands a private header on.
  3. Libraries that must not leak stay behind their module: Bullet in
     engine/physics's sources and private headers, FFmpeg in engine/media's,
     SDL and GL in desktop/ and the executable's window mode.
  4. The CMake link graph follows the same order: no library links one of a
     layer its own layer does not use, and no libraries link in a cycle; nor
     do the files of two libraries include each other's.
  5. Given a build without the window backend, its executable links no SDL or
     GL.

Usage: check_layers.py [--root DIR] [--print-order] [BUILD_DIR_WITHOUT_DESKTOP]
"""
import argparse
import os
import re
import subprocess
import sys

# The layers, lowest first, each with the layers it uses ("*": every layer
# before it). A file belongs to the longest layer name its path starts with.
LAYERS = [
    # The assert handler and the failure shape every module reports with.
    ("engine/base", []),
    ("engine/assets", ["engine/base"]),
    ("engine/input", ["engine/base", "engine/assets"]),
    ("engine/core", ["engine/base", "engine/assets", "engine/input"]),
    ("engine/services", ["engine/base", "engine/assets", "engine/input", "engine/core"]),
    ("engine/ui", ["engine/base", "engine/assets", "engine/input", "engine/core"]),
    ("engine/touch", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/ui"]),
    # The frame description lists the UI's items as the layout walk lays them
    # out, dimmed as the touch controls say.
    ("engine/render", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/ui", "engine/touch"]),
    # Mesh colliders take their shapes from the render module's primitives.
    ("engine/physics", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/render"]),
    # Video players show their pictures on a UI texture image.
    ("engine/media", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/ui"]),
    # Tweens and state animations move and read UI elements, as touch controls do.
    ("engine/tween", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/ui"]),
    ("engine/animation", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/ui"]),
    # The local ad network's test ads are drawn as UI elements.
    ("engine/adview", ["engine/base", "engine/assets", "engine/input", "engine/core", "engine/ui",
                       "engine/services"]),
    # Engine.h, the entry point, ties the modules together.
    ("engine", ["engine/*"]),
    ("engine/scenario", ["engine/*", "engine"]),
    ("kit", ["engine/*", "engine"]),
    # The window backend uses the engine only; only the executable uses it.
    ("desktop/video", ["engine/*", "engine"]),
    ("desktop/render", ["engine/*", "engine", "desktop/video"]),
    ("desktop/audio", ["engine/*", "engine"]),
    ("desktop", ["engine/*", "engine"]),
    # The browser platform, beside the window backend: only the executable uses it.
    ("web", ["engine/*", "engine"]),
    # Cross-promotion reaches the mediation wrapper only through the host the
    # wrapper fills in, so it sits below the wrapper.
    ("crosspromo", ["engine/*", "engine", "kit"]),
    ("crosspromo/views", ["engine/*", "engine", "kit", "crosspromo"]),
    ("ads", ["engine/*", "engine", "kit", "crosspromo"]),
    ("session", ["engine/*", "engine", "kit", "ads"]),
    # Gameplay reports objectives and losses to the game manager, and pays the
    # level controller's energy boost through the hook the session owns.
    ("survival", ["engine/*", "engine", "kit", "session"]),
    ("frontend", ["engine/*", "engine", "kit", "crosspromo", "ads", "session"]),
    # The executable ties everything together.
    ("game", ["*"]),
    ("bench", ["*"]),
    # Programs that make the game's data, beside the game: nothing uses them.
    ("tools", ["engine/*", "engine", "kit"]),
]

# A private folder another layer may reach, and why: the window's video
# decoder reads frames through the same FFmpeg table and demuxer the core
# probes with, so both halves of video decoding share one set of internals.
PRIVATE_FRIENDS = {"engine/media": ["desktop/video"]}
# Benchmarks, like tests, measure internals against what a user would pick
# instead (the HTTP transport against curl, the physics world against bare
# Bullet), so they may read every private folder.
PRIVATE_READERS = ["bench"]

# Third-party headers kept behind their module: (what, include pattern,
# layers whose sources and private headers may include it, other places:
# benchmarks measure against the bare library).
SEALED = [
    ("Bullet", r"(bt[A-Z]|btBullet|BulletCollision/|BulletDynamics/|LinearMath/)",
     ["engine/physics"], [r"bench/"]),
    ("FFmpeg", r"lib(avformat|avcodec|avutil|swscale|swresample|avfilter|avdevice)/",
     ["engine/media"], [r"bench/"]),
    ("SDL or GL", r"(SDL|epoxy/|GL/|GLES|EGL/)",
     [], [r"desktop/", r"web/", r"game/(WindowMode|main)\.(h|cpp)$", r"bench/window/"]),
    # The browser's own interfaces stay in the browser platform and the
    # browser build's own sources, which the build compiles in its place.
    ("emscripten", r"emscripten",
     [], [r"web/", r"engine/services/private/FetchTransport\.cpp$",
          r"engine/services/HttpUrlReaderBrowser\.cpp$", r"game/BrowserMode\.cpp$",
          r"desktop/video/VideoDecoderInBrowser\.cpp$"]),
]

# The folders this check reads (tests/ may include anything, private
# headers too: they test the internals).
TOP_FOLDERS = ["engine", "desktop", "web", "kit", "crosspromo", "ads", "session", "survival",
               "frontend", "game", "bench", "tools"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def layer_names():
    return [name for name, _ in LAYERS]


def layer_of(path):
    """The longest layer name the path lies in, or None."""
    best = None
    for name in layer_names():
        if path == name or path.startswith(name + "/"):
            if best is None or len(name) > len(best):
                best = name
    return best


def expand_uses():
    """Each layer's used layers, with '*' and 'engine/*' spelled out; the
    problems of a table that names a layer at or above its own."""
    names = layer_names()
    uses, problems = {}, []
    for index, (name, declared) in enumerate(LAYERS):
        below = names[:index]
        chosen = set()
        for pattern in declared:
            if pattern == "*":
                chosen.update(n for n in below if n != "tools")
                continue
            matched = [n for n in names if n == pattern or
                       (pattern.endswith("/*") and n.startswith(pattern[:-1]))]
            if not matched:
                problems.append(f"{name} uses {pattern}, which is no layer")
            for n in matched:
                if pattern.endswith("/*") and n not in below:
                    continue  # a folder's layers: those of them below this one
                if n not in below:
                    problems.append(f"{name} uses {n}, which is not below it in the order")
                else:
                    chosen.add(n)
        uses[name] = chosen
    return uses, problems


def source_files(root):
    for top in TOP_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for f in sorted(files):
                if f.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")


def resolve(root, including, bracket, spelled):
    """The project path an include names, or None for a system header. A
    quoted include is first looked for beside the including file, as the
    compiler does; anything else is relative to the project root, the one
    include folder."""
    if bracket == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(including), spelled))
        if spelled.startswith(("./", "../")) or os.path.isfile(os.path.join(root, beside)):
            return beside.replace(os.sep, "/")
    path = os.path.normpath(spelled).replace(os.sep, "/")
    if path.split("/")[0] in TOP_FOLDERS + ["tests"]:
        return path
    return None


def private_owner(path):
    """The module whose private folder holds path, or None."""
    parts = path.split("/")
    if "private" in parts[:-1]:
        return "/".join(parts[:parts.index("private")])
    return None


def is_private_or_source(path, owner):
    return path.startswith(owner + "/") and (
        path.endswith((".cpp", ".cc")) or private_owner(path) == owner)


def check_includes(root, uses, problems):
    """Rules 1 to 3. Returns each file's project includes, resolved."""
    includes = {}
    for path in source_files(root):
        layer = layer_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        resolved_here = []
        for bracket, spelled in INCLUDE.findall(text):
            for what, pattern, owners, others in SEALED:
                if re.match(pattern, spelled) and not (
                        any(is_private_or_source(path, o) for o in owners) or
                        any(re.match(p, path) for p in others)):
                    problems.append(f"{path} includes {what} ({spelled}) outside "
                                    f"{' and '.join(owners + [p.rstrip('/$') for p in others])}")
            target = resolve(root, path, bracket, spelled)
            if target is None:
                continue
            resolved_here.append(target)
            owner = private_owner(target)
            # Inside the module: under its folder and of its layer (the views
            # lie under crosspromo/ but are a layer of their own).
            inside = owner and path.startswith(owner + "/") and layer == layer_of(owner)
            if owner and not (inside or layer in PRIVATE_READERS or
                              layer in PRIVATE_FRIENDS.get(owner, [])):
                problems.append(f"{path} includes {spelled}, private to {owner}")
                continue
            if owner and path.endswith((".h", ".hpp", ".inl")) and private_owner(path) is None:
                problems.append(f"{path}, a public header, includes {spelled}, "
                                f"private to {owner}: whoever includes it would reach it too")
                continue
            if target.startswith("../") or target == "..":
                problems.append(f"{path} includes {spelled}, outside the project")
                continue
            if target.startswith("tests/"):
                problems.append(f"{path} ({layer}) includes {spelled}, a test file")
                continue
            target_layer = layer_of(target)
            if layer is None or target_layer is None or target_layer == layer:
                continue
            if target_layer not in uses[layer]:
                names = layer_names()
                upward = names.index(target_layer) > names.index(layer)
                problems.append(f"{path} ({layer}) includes {spelled} ({target_layer}), "
                                + ("a layer above it" if upward else "a layer it does not use"))
        includes[path] = resolved_here
    return includes


def cmake_calls(text, command):
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b" + command + r"\s*\(([^)]*)\)", text):
        yield m.group(1).split()


def read_libraries(root):
    """Our CMake targets: name -> (layer, sources, linked names)."""
    libraries = {}
    for top in TOP_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            if "CMakeLists.txt" not in files:
                continue
            rel = os.path.relpath(folder, root).replace(os.sep, "/")
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                text = f.read()
            for words in cmake_calls(text, "survival_library"):
                name, part, sources, deps = words[0], None, [], []
                for w in words[1:]:
                    if w in ("SOURCES", "DEPS"):
                        part = w
                    elif part == "SOURCES":
                        sources.append(f"{rel}/{w}")
                    elif part == "DEPS":
                        deps.append(w)
                libraries[name] = (layer_of(rel), sources, deps)
            for command in ("add_library", "add_executable"):
                for words in cmake_calls(text, command):
                    if words and words[0] not in libraries:
                        libraries[words[0]] = (layer_of(rel), [f"{rel}/{w}" for w in words[1:]
                                                              if w.endswith(SOURCE_ENDINGS)], [])
            for words in cmake_calls(text, "target_link_libraries"):
                if words and words[0] in libraries:
                    libraries[words[0]][2].extend(
                        w for w in words[1:] if w not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return libraries


def cycles(graph):
    """The strongly connected groups of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                n = stack.pop()
                on_stack.discard(n)
                group.append(n)
                if n == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def check_links(root, uses, includes, problems):
    """Rule 4."""
    libraries = read_libraries(root)
    links = {}
    for name, (layer, _, deps) in sorted(libraries.items()):
        links[name] = {d for d in deps if d in libraries}
        for dep in sorted(links[name]):
            dep_layer = libraries[dep][0]
            if layer and dep_layer and dep_layer != layer and dep_layer not in uses[layer]:
                problems.append(f"library {name} ({layer}) links {dep} ({dep_layer}), "
                                "outside its layer")
    for group in cycles(links):
        problems.append("libraries link each other in a cycle: " + " -> ".join(group))

    # A header belongs to the library that builds the source of the same name.
    owner_of = {}
    for name, (_, sources, _) in libraries.items():
        for s in sources:
            owner_of[s] = name
            owner_of[os.path.splitext(s)[0] + ".h"] = name
    including = {}
    for path, targets in includes.items():
        if path not in owner_of:
            continue
        for t in targets:
            if t in owner_of and owner_of[t] != owner_of[path]:
                including.setdefault(owner_of[path], set()).add(owner_of[t])
    for group in cycles(including):
        problems.append("libraries include each other: " + " <-> ".join(group))


def check_headless_build(build_dir, problems):
    """Rule 5."""
    exe = os.path.join(build_dir, "game", "survival")
    out = subprocess.run(["ldd", exe], capture_output=True, text=True, check=False).stdout
    linked = [line.strip() for line in out.splitlines() if re.search(r"SDL|libGL|libEGL|epoxy", line)]
    if linked:
        problems.append(f"{exe} was built without the window backend but links "
                        + ", ".join(linked))


def order_text(uses):
    lines = ["layers, lowest first (each uses only layers before it;"
             " engine/*: the engine's modules before it):"]
    for name, declared in LAYERS:
        used = ", ".join("every layer before it" if d == "*" else d for d in declared)
        lines.append(f"  {name:<17} uses {used or 'nothing'}")
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the include and link layers.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--print-order", action="store_true",
                        help="print the order this check enforces and stop")
    parser.add_argument("headless_build", nargs="?")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)

    uses, problems = expand_uses()
    if args.print_order:
        print(order_text(uses))
        return 0 if not problems else 1
    if not problems:
        includes = check_includes(root, uses, problems)
        check_links(root, uses, includes, problems)
        if args.headless_build:
            check_headless_build(args.headless_build, problems)
    for p in problems:
        print(f"check-layers: {p}", file=sys.stderr)
    if problems:
        print(order_text(uses), file=sys.stderr)
        return 1
    print("check-layers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
