#!/usr/bin/env python3
"""The layer check against a tiny tree: each planted include or link must be
refused with its reason, each legal one accepted; the real tree passes; and
docs/architecture.md shows the order the check enforces."""
import os
import subprocess
import sys
import tempfile
import unittest

PROJECT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(PROJECT, "scripts", "check_layers.py")

# A legal tree: one or two files per layer, and libraries that link downward.
BASE = {
    "engine/core/Object.h": '#include <string>\n',
    "engine/core/Object.cpp": '#include "engine/core/Object.h"\n#include "private/Lifecycle.h"\n',
    "engine/core/private/Lifecycle.h": '#include "engine/core/Object.h"\n',
    "engine/core/CMakeLists.txt": "survival_library(engine_core\n    SOURCES Object.cpp\n    DEPS fmt::fmt)\n",
    "engine/ui/Image.h": '#include "engine/core/Object.h"\n',
    "engine/media/Video.h": '#include "engine/ui/Image.h"\n',
    "engine/media/private/Demux.h": '#include <libavformat/avformat.h>\n',
    "engine/physics/private/World.h": '#include <btBulletDynamicsCommon.h>\n',
    "desktop/Window.h": '#include <SDL.h>\n#include "engine/core/Object.h"\n',
    "kit/Kit.h": '#include "engine/core/Object.h"\n',
    "kit/Kit.cpp": '#include "kit/Kit.h"\n',
    "kit/CMakeLists.txt": "survival_library(kit\n    SOURCES Kit.cpp\n    DEPS engine_core)\n",
    "crosspromo/Promo.h": '#include "kit/Kit.h"\n',
    "ads/AdRelay.h": '#include "crosspromo/Promo.h"\n',
    "session/GameManager.h": '#include "ads/AdRelay.h"\n',
    "session/GameManager.cpp": '#include "session/GameManager.h"\n',
    "session/CMakeLists.txt": "survival_library(session SOURCES GameManager.cpp DEPS kit)\n",
    "survival/Player.h": '#include "session/GameManager.h"\n',
    "frontend/Menu.h": '#include "session/GameManager.h"\n',
    "game/main.cpp": '#include <frontend/Menu.h>\n#include "desktop/Window.h"\n#include <SDL.h>\n',
    "tests/support/Helper.h": "\n",
}

# (case, files planted over the base tree, what the refusal says; None: accepted).
CASES = [
    ("a full path into another module's private folder",
     {"kit/Bad.cpp": '#include "engine/core/private/Lifecycle.h"\n'}, "private to engine/core"),
    ("a layer in a folder below reaching its parent's private folder",
     {"crosspromo/private/Cache.h": "", "crosspromo/views/Bad.cpp": '#include "crosspromo/private/Cache.h"\n'},
     "private to crosspromo"),
    ("a relative path into another module's private folder",
     {"engine/ui/Bad.cpp": '#include "../core/private/Lifecycle.h"\n'}, "private to engine/core"),
    ("an angled include upward",
     {"engine/core/Bad.cpp": '#include <frontend/Menu.h>\n'}, "a layer above it"),
    ("a relative include upward",
     {"engine/core/Bad.cpp": '#include "../../frontend/Menu.h"\n'}, "a layer above it"),
    ("an include spelled with spaces",
     {"session/Bad.cpp": '  #  include   "survival/Player.h"\n'}, "a layer above it"),
    ("the session naming gameplay",
     {"session/Bad.cpp": '#include "survival/Player.h"\n'}, "a layer above it"),
    ("a cross-promotion view naming the wrapper",
     {"crosspromo/views/Bad.cpp": '#include "ads/AdRelay.h"\n'}, "a layer above it"),
    ("a lower layer beside it that it does not use",
     {"crosspromo/Bad.cpp": '#include "desktop/Window.h"\n'}, "a layer it does not use"),
    ("a layer above it that sits beside the engine",
     {"kit/Bad.cpp": '#include "desktop/Window.h"\n'}, "a layer above it"),
    ("a peer module of the engine",
     {"engine/ui/Bad.cpp": '#include "engine/media/Video.h"\n'}, "a layer above it"),
    ("a test file from the game",
     {"kit/Bad.cpp": '#include "tests/support/Helper.h"\n'}, "a test file"),
    ("a public header handing on a private one",
     {"engine/core/Object.h": '#include "engine/core/private/Lifecycle.h"\n'}, "a public header"),
    ("Bullet in a public header",
     {"engine/physics/Body.h": '#include <btBulletDynamicsCommon.h>\n'}, "includes Bullet"),
    ("FFmpeg outside the media module",
     {"kit/Bad.cpp": '#include <libavcodec/avcodec.h>\n'}, "includes FFmpeg"),
    ("SDL outside the window backend",
     {"survival/Bad.cpp": '#include <SDL.h>\n'}, "includes SDL or GL"),
    ("a library linking one above it",
     {"kit/CMakeLists.txt": "survival_library(kit SOURCES Kit.cpp DEPS engine_core session)\n"},
     "library kit (kit) links session (session), outside its layer"),
    ("two libraries linking each other",
     {"kit/CMakeLists.txt": "survival_library(kit_a SOURCES A.cpp DEPS kit_b)\n"
                            "survival_library(kit_b SOURCES B.cpp)\n"
                            "target_link_libraries(kit_b PUBLIC kit_a)\n",
      "kit/A.cpp": "", "kit/B.cpp": ""}, "libraries link each other in a cycle: kit_a -> kit_b"),
    ("two libraries of one layer including each other",
     {"kit/CMakeLists.txt": "survival_library(kit_a SOURCES A.cpp)\nsurvival_library(kit_b SOURCES B.cpp)\n",
      "kit/A.h": "", "kit/B.h": "",
      "kit/A.cpp": '#include "kit/B.h"\n', "kit/B.cpp": '#include "kit/A.h"\n'},
     "libraries include each other: kit_a <-> kit_b"),

    ("a module's own private header, spelled short", {"engine/core/Good.cpp": '#include "private/Lifecycle.h"\n'}, None),
    ("a private header beside another",
     {"engine/core/private/More.h": '#include "Lifecycle.h"\n'}, None),
    ("gameplay naming the session, relatively",
     {"survival/world/Good.cpp": '#include "../../session/GameManager.h"\n'}, None),
    ("the executable naming every layer", {"game/Good.cpp": '#include <survival/Player.h>\n'}, None),
    ("a benchmark reading internals",
     {"bench/Good.cpp": '#include "engine/core/private/Lifecycle.h"\n#include <btBulletDynamicsCommon.h>\n'}, None),
    ("the window's decoder reading the media internals",
     {"desktop/video/Good.cpp": '#include "engine/media/private/Demux.h"\n'}, None),
    ("system and library headers", {"kit/Good.cpp": '#include <string>\n#include "fmt/format.h"\n'}, None),
]


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(*args):
    return subprocess.run([sys.executable, CHECK, *args], capture_output=True, text=True, check=False)


class PlantedIncludes(unittest.TestCase):
    def test_each_planted_include_is_refused_and_each_legal_one_accepted(self):
        for name, files, refusal in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, BASE)
                plant(root, files)
                result = run_check("--root", root)
                if refusal is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn("check-layers: ok", result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(refusal, result.stderr)

    def test_the_base_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, BASE)
            result = run_check("--root", root)
            self.assertEqual(result.returncode, 0, result.stderr)


class TheProject(unittest.TestCase):
    def test_the_tree_passes(self):
        result = run_check("--root", PROJECT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_architecture_page_shows_the_order_the_check_enforces(self):
        order = run_check("--print-order").stdout.strip()
        with open(os.path.join(PROJECT, "docs", "architecture.md"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn("engine/assets", order)
        self.assertTrue("```\n" + order + "\n```" in page,
                        "docs/architecture.md's layer list differs from scripts/check-layers.sh --print-order")


if __name__ == "__main__":
    unittest.main()
