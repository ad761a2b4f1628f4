#!/usr/bin/python3
"""Parses each HTML file named on the command line with html5lib in strict
mode (the HTML5 parsing algorithm, failing at the first parse error).
Exit 0: all parse; 1: a parse error (printed); 77: html5lib is missing."""
import sys

try:
    import html5lib
except ImportError:
    print("html5lib is missing (Debian package python3-html5lib)", file=sys.stderr)
    sys.exit(77)

status = 0
for path in sys.argv[1:]:
    parser = html5lib.HTMLParser(strict=True)
    with open(path, "rb") as page:
        try:
            parser.parse(page)
        except html5lib.html5parser.ParseError as error:
            print(f"{path}: HTML5 parse error: {error}", file=sys.stderr)
            status = 1
sys.exit(status)
