#!/usr/bin/python3
"""Writes THIRD-PARTY-NOTICES.txt from the linker's maps of the programs.

Each map names the archive members and object files the link took code
from. Those outside the build tree are the toolchain's: each is matched to
the Debian package that installed it (dpkg -S) and to a component below;
an import library is recognised by the DLL it names (dlltool -I). A file
that fits no component stops the script, so a new library in the link
cannot ship unlisted. The list is followed by the copyright file of every
package it names, whole, as Debian installs it.

    third-party-notices.py MAP...   (map files named PROGRAM.map)

Prints the notices, UTF-8 with Unix line ends, on standard output.
"""
import os
import pathlib
import re
import subprocess
import sys
import textwrap

GCC_LICENCE = ("the GNU General Public License, version 3 or later, with the GCC Runtime "
               "Library Exception, version 3.1, which lets programs compiled with GCC be "
               "distributed under terms of their own choosing")
MINGW_LICENCE = ("the Zope Public License 2.1 and public domain, with the exceptions the "
                 "copyright file lists for mingw-w64-crt")

# Components by the names of their files: title, what it is, its licence.
COMPONENTS = [
    ("libstdc++", "the GNU C++ standard library, from GCC", GCC_LICENCE,
     {"libstdc++.a"}),
    ("libgcc", "GCC's low-level runtime: arithmetic helpers, exception unwinding, "
     "the program's constructor and destructor lists", GCC_LICENCE,
     {"libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o"}),
    ("winpthreads", "the POSIX threads library of mingw-w64, used by libstdc++",
     "the MIT (expat) licence, with the exceptions the copyright file lists for "
     "mingw-w64-libraries/winpthreads", {"libwinpthread.a", "libpthread.a"}),
    ("mingw-w64 C runtime", "the programs' start-up code and the C library's support "
     "over msvcrt.dll", MINGW_LICENCE,
     {"crt2.o", "libmingw32.a", "libmingwex.a", "libmsvcrt.a", "libmoldname.a"}),
]
IMPORT_LIBRARIES = ("mingw-w64 import libraries", "the calls into Windows' own DLLs",
                    MINGW_LICENCE)

MEMBER = re.compile(r"^(/[^\s(]+)\(")
LOADED_OBJECT = re.compile(r"^LOAD (/\S+\.o)$")


def toolchain_files(map_path):
    """The absolute paths of the archives and objects the link took code from."""
    files = set()
    for line in pathlib.Path(map_path).read_text(errors="replace").splitlines():
        match = MEMBER.match(line) or LOADED_OBJECT.match(line)
        if match:
            files.add(os.path.normpath(match.group(1)))
    return files


def packages_of(paths):
    """The Debian package that installed each path, by one dpkg query."""
    result = subprocess.run(["dpkg", "-S", *sorted(paths)], capture_output=True, text=True)
    packages = {}
    for line in result.stdout.splitlines():
        package, _, path = line.partition(": ")
        packages[path] = package.split(",")[0]
    for path in paths:
        if path not in packages:
            sys.exit(f"third-party-notices: no Debian package installed {path}")
    return packages


def dll_of(path):
    result = subprocess.run(["i686-w64-mingw32-dlltool", "-I", path], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def component_of(path):
    name = os.path.basename(path)
    for title, what, licence, names in COMPONENTS:
        if name in names:
            return (title, what, licence), name
    dll = dll_of(path)
    if dll:
        return IMPORT_LIBRARIES, f"{name} ({dll.lower()})"
    sys.exit(f"third-party-notices: the programs link {path}, which no component lists; "
             "add it to COMPONENTS in scripts/third-party-notices.py with its licence")


def wrapped(text, indent):
    """Lines of at most 76 characters, for a reader without word wrap."""
    return textwrap.wrap(text, 76, subsequent_indent=indent, break_on_hyphens=False)


def main():
    # component -> {"files": set, "packages": set, "programs": set}
    linked = {pathlib.Path(map_path).stem: toolchain_files(map_path) for map_path in sys.argv[1:]}
    packages = packages_of(set().union(*linked.values()))
    found = {}
    for program, paths in linked.items():
        for path in paths:
            component, label = component_of(path)
            entry = found.setdefault(component, {"files": set(), "packages": set(), "programs": set()})
            entry["files"].add(label)
            entry["packages"].add(packages[path])
            entry["programs"].add(program)
    if not found:
        sys.exit("third-party-notices: the maps name no library of the toolchain")

    order = [c[:3] for c in COMPONENTS] + [IMPORT_LIBRARIES]
    out = ["Third-party software in Ondira",
           "==============================",
           "",
           "Ondira.scr and Ondira.dll are linked statically with parts of the toolchain",
           "that builds them. The list below is made from the linker's maps of the",
           "release build; each part's licence is stated in the copyright file of the",
           "Debian package it came from, reproduced whole after the list.",
           ""]
    for component in sorted(found, key=order.index):
        title, what, licence = component
        entry = found[component]
        out += wrapped(f"{title}: {what}", "  ")
        for label, values in (("Linked into", entry["programs"]), ("Files", entry["files"]),
                              ("Package", entry["packages"])):
            out += wrapped(f"  {label + ':':<13}{', '.join(sorted(values))}", " " * 15)
        out += wrapped(f"  {'Licence:':<13}{licence}", " " * 15) + [""]

    # One copyright file per documentation folder: packages built from one
    # source share theirs.
    folders = {}
    for entry in found.values():
        for package in entry["packages"]:
            folder = os.path.realpath(f"/usr/share/doc/{package}")
            folders.setdefault(folder, set()).add(package)
    for folder in sorted(folders):
        copyright_file = pathlib.Path(folder, "copyright")
        if not copyright_file.is_file():
            sys.exit(f"third-party-notices: {copyright_file} is missing; reinstall its package")
        rule = "-" * 76
        out += [rule, f"The copyright file of {', '.join(sorted(folders[folder]))}", rule, ""]
        out += copyright_file.read_text(encoding="utf-8").rstrip("\n").splitlines()
        out.append("")
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
