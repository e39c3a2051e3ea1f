#!/usr/bin/python3
"""Checks the winget manifests that scripts/package.sh wrote, offline.

Each file must parse as YAML and carry the fields that schema 1.12.0
requires of its manifest type, in the forms the schema allows (identifier,
version, locale, address and hash patterns, the enumerations we use);
together they must be one multi-file manifest: one version, one installer,
one default-locale file named by the version manifest, other locales, all
of the same package and version, with InstallerType on every installer.
The installer's SHA-256 must be the installer's own.

    check_winget_manifests.py MANIFEST-FOLDER INSTALLER

Prints what an installed Add/Remove entry must match, one "Name=value" a
line (DisplayName, DisplayVersion, Publisher, ProductCode), then for each
scope the switches ("Switches.user=/CurrentUser"); exits 1 with the faults
on standard error otherwise.
"""
import datetime
import hashlib
import pathlib
import re
import sys

import yaml

SCHEMA = "1.12.0"
IDENTIFIER = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
VERSION = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]+$')
LOCALE = re.compile(r'^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$')
URL = re.compile(r'^([Hh][Tt][Tt][Pp][Ss]?)://.+$')
SHA256 = re.compile(r'^[A-Fa-f0-9]{64}$')
MONIKER = re.compile(r'^[^\sA-Z]{1,40}$')

# Required fields of each manifest type, and the form of each field we write.
REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
                      "License", "ShortDescription", "ManifestType", "ManifestVersion"],
    "locale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "ManifestType", "ManifestVersion"],
}
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]


def text(low, high):
    return lambda v: isinstance(v, str) and low <= len(v) <= high


def matches(pattern, high):
    return lambda v: isinstance(v, str) and len(v) <= high and pattern.match(v) is not None


def one_of(*values):
    return lambda v: v in values


FORMS = {
    "PackageIdentifier": matches(IDENTIFIER, 128),
    "PackageVersion": matches(VERSION, 128),
    "DefaultLocale": matches(LOCALE, 20),
    "PackageLocale": matches(LOCALE, 20),
    "InstallerLocale": matches(LOCALE, 20),
    "ManifestVersion": one_of(SCHEMA),
    "Publisher": text(2, 256),
    "PackageName": text(2, 256),
    "License": text(3, 512),
    "ShortDescription": text(3, 256),
    "PublisherUrl": matches(URL, 2048),
    "PackageUrl": matches(URL, 2048),
    "Moniker": matches(MONIKER, 40),
    "InstallerType": one_of("msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                            "pwa", "portable", "font"),
    "UpgradeBehavior": one_of("install", "uninstallPrevious", "deny"),
    "ProductCode": text(1, 255),
    "ReleaseDate": lambda v: isinstance(v, datetime.date),
    "Architecture": one_of("x86", "x64", "arm", "arm64", "neutral"),
    "Scope": one_of("user", "machine"),
    "ElevationRequirement": one_of("elevationRequired", "elevationProhibited", "elevatesSelf"),
    "InstallerUrl": matches(URL, 2048),
    "InstallerSha256": matches(SHA256, 64),
}


class Faults(list):
    def check_fields(self, where, document, required):
        for name in required:
            if document.get(name) in (None, "", []):
                self.append(f"{where}: {name} is required")
        for name, value in document.items():
            if name in FORMS and not FORMS[name](value):
                self.append(f"{where}: {name} has a form the schema does not allow: {value!r}")


def check(folder, installer):
    faults = Faults()
    manifests = {}
    for path in sorted(pathlib.Path(folder).glob("*.yaml")):
        try:
            document = yaml.safe_load(path.read_text(encoding="utf-8"))
        except (yaml.YAMLError, UnicodeDecodeError) as error:
            faults.append(f"{path.name}: not YAML: {error}")
            continue
        if not isinstance(document, dict):
            faults.append(f"{path.name}: not a mapping")
            continue
        kind = document.get("ManifestType")
        if kind not in REQUIRED:
            faults.append(f"{path.name}: unknown ManifestType {kind!r}")
            continue
        faults.check_fields(path.name, document, REQUIRED[kind])
        manifests.setdefault(kind, []).append((path.name, document))

    for kind in ("version", "installer", "defaultLocale"):
        if len(manifests.get(kind, [])) != 1:
            faults.append(f"exactly one {kind} manifest is required, found {len(manifests.get(kind, []))}")
    if faults:
        return faults, None
    every = [d for documents in manifests.values() for _, d in documents]
    if len({(d["PackageIdentifier"], d["PackageVersion"]) for d in every}) != 1:
        faults.append("the manifests name different packages or versions")
    version = manifests["version"][0][1]
    default_locale = manifests["defaultLocale"][0][1]
    if default_locale["PackageLocale"] != version["DefaultLocale"]:
        faults.append("the default locale is not the one the version manifest names")

    name, installer_manifest = manifests["installer"][0]
    digest = hashlib.sha256(pathlib.Path(installer).read_bytes()).hexdigest()
    entries = installer_manifest.get("Installers")
    if not isinstance(entries, list) or not entries:
        return faults + [f"{name}: Installers needs at least one installer"], None
    for index, entry in enumerate(entries):
        where = f"{name}: installer {index + 1}"
        faults.check_fields(where, entry, INSTALLER_REQUIRED)
        if "InstallerType" not in entry and "InstallerType" not in installer_manifest:
            faults.append(f"{where}: InstallerType is required here or at the root")
        if str(entry.get("InstallerSha256", "")).lower() != digest:
            faults.append(f"{where}: InstallerSha256 is not the installer's SHA-256 ({digest})")
    arp = installer_manifest.get("AppsAndFeaturesEntries") or [{}]
    facts = {key: arp[0].get(key, "") for key in ("DisplayName", "DisplayVersion", "Publisher", "ProductCode")}
    for entry in entries:
        facts[f"Switches.{entry.get('Scope')}"] = (entry.get("InstallerSwitches") or {}).get("Custom", "")
    return faults, facts


def main():
    faults, facts = check(sys.argv[1], sys.argv[2])
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    for key, value in facts.items():
        print(f"{key}={value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
