#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Miravel Vozoda developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site's page: the page with its style sheet written into it, so that the browser
lays the page out without waiting for a second file.

    make_page.py PAGE STYLES OUTPUT

PAGE links STYLES by its file name; that one link becomes a <style> element."""
import os
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    page_path, styles_path, output = sys.argv[1:]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(styles_path, encoding="utf-8") as f:
        styles = f.read()
    link = f'<link rel="stylesheet" href="{os.path.basename(styles_path)}">'
    if page.count(link) != 1:
        sys.exit(f"{page_path}: no single {link} to replace")
    with open(output, "w", encoding="utf-8") as f:
        f.write(page.replace(link, f"<style>\n{styles}</style>"))


if __name__ == "__main__":
    main()
