#!/usr/bin/env python3
"""Builds the user guide's HTML pages from its Markdown pages, for reading offline.

usage: guide_html.py OUT_DIR PAGE.md...

Every page given becomes PAGE.html; index.md, when given, is the start page's introduction,
followed by the contents: every page with its sections, in the order of READING_ORDER and
then by file name. Links to another page's .md become links to its .html; the pictures of
images/ beside the pages are copied along.
"""
import html
import os
import re
import shutil
import sys

import markdown

# Where a page stands among the others; a page not named here follows these by file name.
READING_ORDER = ["start", "search", "pages", "files", "printing", "backup", "fleet", "trend",
                 "traceability", "orvocli", "troubleshooting"]

STYLE = """body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em;
  line-height: 1.45; color: #222; }
nav { border-bottom: 1px solid #ccc; padding-bottom: .4em; margin-bottom: 1em; }
nav.bottom { border-top: 1px solid #ccc; border-bottom: none; padding-top: .4em; margin-top: 2em; }
nav a { margin-right: 1.5em; }
code, pre { font-family: monospace; background: #f3f3f3; }
pre { padding: .6em; overflow-x: auto; }
table { border-collapse: collapse; margin: .6em 0; }
th, td { border: 1px solid #bbb; padding: .2em .5em; text-align: left; vertical-align: top; }
img { max-width: 100%; border: 1px solid #ccc; }
"""


def page_order(names):
    def key(name):
        return (READING_ORDER.index(name) if name in READING_ORDER else len(READING_ORDER), name)
    return sorted(names, key=key)


def convert(text):
    md = markdown.Markdown(extensions=["tables", "fenced_code", "toc", "sane_lists"])
    body = md.convert(text)
    body = re.sub(r'href="([^":#]+)\.md(#[^"]*)?"',
                  lambda m: 'href="%s.html%s"' % (m.group(1), m.group(2) or ""), body)
    return body, md.toc_tokens


def title_of(toc):
    return toc[0]["name"] if toc else "OrvoKonfig"


def document(title, body, nav):
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%s</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
            "<nav>%s</nav>\n%s\n<nav class=\"bottom\">%s</nav>\n</body>\n</html>\n"
            % (html.escape(title), nav, body, nav))


def link(href, text):
    return '<a href="%s">%s</a>' % (html.escape(href), html.escape(text))


def write(path, text):
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def contents(order, pages):
    lines = ["<h2>Contents</h2>", "<ul>"]
    for name in order:
        toc = pages[name][1]
        lines.append("<li>" + link(name + ".html", title_of(toc)))
        sections = toc[0]["children"] if toc else []
        if sections:
            lines.append("<ul>")
            lines += ["<li>" + link("%s.html#%s" % (name, s["id"]), s["name"]) + "</li>"
                      for s in sections]
            lines.append("</ul>")
        lines.append("</li>")
    lines.append("</ul>")
    return "\n".join(lines)


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    pages = {}
    for source in sources:
        with open(source, encoding="utf-8") as f:
            pages[os.path.splitext(os.path.basename(source))[0]] = convert(f.read())
    intro = pages.pop("index", ("<h1>OrvoKonfig user guide</h1>", []))
    order = page_order(pages)
    for i, name in enumerate(order):
        nav = [link("index.html", "Contents")]
        if i > 0:
            nav.append(link(order[i - 1] + ".html", "\u2190 " + title_of(pages[order[i - 1]][1])))
        if i + 1 < len(order):
            nav.append(link(order[i + 1] + ".html", title_of(pages[order[i + 1]][1]) + " \u2192"))
        body, toc = pages[name]
        write(os.path.join(out, name + ".html"), document(title_of(toc), body, " ".join(nav)))
    start_nav = link(order[0] + ".html", title_of(pages[order[0]][1]) + " \u2192") if order else ""
    write(os.path.join(out, "index.html"),
          document(title_of(intro[1]), intro[0] + "\n" + contents(order, pages), start_nav))
    write(os.path.join(out, "style.css"), STYLE)
    images = os.path.join(os.path.dirname(os.path.abspath(sources[0])), "images")
    if os.path.isdir(images):
        shutil.copytree(images, os.path.join(out, "images"), dirs_exist_ok=True)


if __name__ == "__main__":
    main()
