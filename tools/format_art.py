#!/usr/bin/env python3
"""Write art manifests (JSON with // comments) in the house style.

    tools/format_art.py FILE...          rewrite each file in place (a folder: its *.json)
    tools/format_art.py --check FILE...  change nothing; name each file not in the style, exit 1

The style: an object or array goes on one line when it fits in 100 columns with its indentation,
its key and the comma after it; otherwise it is opened on the line of its key and has one member
per line, indented two spaces more. Keys keep their order, and numbers, strings and literals keep
their exact text. A // comment keeps its place: on a line of its own before the member it was
before (indented with that member), or at the end of the member's line when it followed the
member on its line. A container holding a comment is never put on one line. One blank line is
kept where the file had one or more between members or comments.

Before writing, the output is read back: its data tokens and its comments must be those of the
input, in order, and formatting it again must give it unchanged; otherwise nothing is written.
"""

import os
import sys

WIDTH = 100
INDENT = "  "
BLANK = object()  # a blank line in a list of comment lines


class FormatError(Exception):
    pass


class Token:
    def __init__(self, kind, text, line, newlines):
        self.kind = kind        # one of {}[]:, "s" (string), "v" (number, literal), "c" (comment)
        self.text = text
        self.line = line
        self.newlines = newlines  # line breaks between the previous token and this one


def tokenize(text):
    tokens = []
    i, line, newlines, n = 0, 1, 0, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            newlines += 1
            i += 1
        elif c in " \t\r":
            i += 1
        elif c in "{}[]:,":
            tokens.append(Token(c, c, line, newlines))
            newlines = 0
            i += 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                if text[j] == "\n":
                    raise FormatError(f"line {line}: line break in a string")
                j += 2 if text[j] == "\\" else 1
            if j >= n:
                raise FormatError(f"line {line}: unterminated string")
            tokens.append(Token("s", text[i:j + 1], line, newlines))
            newlines = 0
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            tokens.append(Token("c", text[i:j].rstrip(), line, newlines))
            newlines = 0
            i = j
        elif text.startswith("/*", i):
            raise FormatError(f"line {line}: /* */ comments are not supported; use //")
        elif c.isalnum() or c in "+-.":
            j = i
            while j < n and (text[j].isalnum() or text[j] in "+-."):
                j += 1
            tokens.append(Token("v", text[i:j], line, newlines))
            newlines = 0
            i = j
        else:
            raise FormatError(f"line {line}: unexpected character {c!r}")
    return tokens


class Container:
    def __init__(self, kind):
        self.kind = kind          # "{" or "["
        self.open_comment = None  # a comment on the line of the opening bracket
        self.items = []           # Items
        self.end = []             # comment lines (and BLANKs) before the closing bracket


class Item:
    def __init__(self, key, pre):
        self.key = key            # the raw key string, or None in an array
        self.pre = pre            # comment lines (and BLANKs) on their own lines before it
        self.value = None         # the raw text of a scalar, or a Container
        self.trailing = None      # a comment at the end of its line


class Parser:
    def __init__(self, tokens):
        self.tokens = tokens
        self.pos = 0

    def peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else None

    def take(self, kinds, what):
        t = self.peek()
        if t is None or t.kind not in kinds:
            where = f"line {t.line}" if t else "end of file"
            raise FormatError(f"{where}: expected {what}")
        self.pos += 1
        return t

    def comment_lines(self):
        """Comments on lines of their own from here, with the blank lines between them."""
        lines = []
        while (t := self.peek()) is not None and t.kind == "c":
            if t.newlines == 0 and self.pos > 0:
                raise FormatError(f"line {t.line}: a comment here would move; "
                                  "put it on its own line")
            if t.newlines > 1:
                lines.append(BLANK)
            lines.append(t.text)
            self.pos += 1
        return lines

    def trailing_comment(self):
        t = self.peek()
        if t is not None and t.kind == "c" and t.newlines == 0:
            self.pos += 1
            return t.text
        return None

    def no_comment(self):
        t = self.peek()
        if t is not None and t.kind == "c":
            raise FormatError(f"line {t.line}: a comment here would move; put it on its own line")

    def value(self):
        self.no_comment()
        t = self.take("{[sv", "a value")
        if t.kind in "sv":
            return t.text
        box = Container(t.kind)
        close = "}" if t.kind == "{" else "]"
        box.open_comment = self.trailing_comment()
        while True:
            pre = self.comment_lines()
            nxt = self.peek()
            if nxt is not None and nxt.kind == close:
                box.end = pre
                self.pos += 1
                return box
            key = None
            if box.kind == "{":
                key = self.take("s", "a key or }").text
                self.no_comment()
                self.take(":", "':'")
            if nxt is not None and nxt.newlines > 1:
                pre.append(BLANK)
            item = Item(key, pre)
            item.value = self.value()
            item.trailing = self.trailing_comment()
            box.items.append(item)
            nxt = self.peek()
            if nxt is not None and nxt.kind == "c":  # comments after the last member
                box.end = self.comment_lines()
                self.take(close, f"'{close}' after the comments that end the list")
                return box
            t = self.take(("," + close), f"',' or '{close}'")
            if t.kind == close:
                return box  # a comment after the bracket is the containing member's
            if item.trailing is None:
                item.trailing = self.trailing_comment()

    def document(self):
        head = self.comment_lines()
        root = self.value()
        tail = self.comment_lines()
        if self.peek() is not None:
            raise FormatError(f"line {self.peek().line}: more after the end of the manifest")
        return head, root, tail


def has_comment(node):
    if not isinstance(node, Container):
        return False
    return (node.open_comment is not None or any(c is not BLANK for c in node.end)
            or any(i.trailing is not None or any(c is not BLANK for c in i.pre)
                   or has_comment(i.value) for i in node.items))


def flat(node):
    if not isinstance(node, Container):
        return node
    parts = [(i.key + ": " if i.key is not None else "") + flat(i.value) for i in node.items]
    close = "}" if node.kind == "{" else "]"
    return node.kind + ", ".join(parts) + close


def emit_comments(out, lines, indent):
    for c in lines:
        if c is BLANK:
            if out and out[-1] != "":
                out.append("")
        else:
            out.append(indent + c)


def render(out, node, indent, head, tail):
    """Append the lines of node to out; head is the text before it on its line, tail after."""
    if not isinstance(node, Container) or not has_comment(node):
        one = head + flat(node) + tail
        if len(one) <= WIDTH or not isinstance(node, Container) or not node.items:
            out.append(one)
            return
    inner = indent + INDENT
    out.append(head + node.kind + ("  " + node.open_comment if node.open_comment else ""))
    opened = len(out)
    for n, item in enumerate(node.items):
        emit_comments(out, item.pre, inner)
        if len(out) == opened + 1 and out[-1] == "":
            out.pop()  # no blank line just after the opening bracket
        key = item.key + ": " if item.key is not None else ""
        render(out, item.value, inner, inner + key, "," if n + 1 < len(node.items) else "")
        if item.trailing:
            out[-1] += "  " + item.trailing
    emit_comments(out, node.end, inner)
    if out[-1] == "":
        out.pop()
    out.append(indent + ("}" if node.kind == "{" else "]") + tail)


def format_text(text):
    head, root, tail = Parser(tokenize(text)).document()
    out = []
    emit_comments(out, head, "")
    if out and out[-1] == "":
        out.pop()
    render(out, root, "", "", "")
    emit_comments(out, tail, "")
    while out and out[-1] == "":
        out.pop()
    while out and out[0] == "":
        out.pop(0)
    return "\n".join(out) + "\n"


def checked_format(text):
    """The formatted text, after making sure it holds the same data and comments as text."""
    result = format_text(text)
    before, after = tokenize(text), tokenize(result)
    if [(t.kind, t.text) for t in before] != [(t.kind, t.text) for t in after]:
        raise FormatError("internal error: formatting would change the data or the comments")
    if format_text(result) != result:
        raise FormatError("internal error: formatting the result again changes it")
    return result


def main(argv):
    check = False
    if argv and argv[0] == "--check":
        check = True
        argv = argv[1:]
    if not argv or argv[0] in ("-h", "--help"):
        print(__doc__.strip().split("\n\n")[1], file=sys.stdout if argv else sys.stderr)
        return 0 if argv else 2
    paths = []
    for arg in argv:
        if os.path.isdir(arg):
            paths += sorted(os.path.join(arg, f) for f in os.listdir(arg) if f.endswith(".json"))
        else:
            paths.append(arg)
    status = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            result = checked_format(text)
        except FormatError as e:
            print(f"{path}: {e}", file=sys.stderr)
            status = 1
            continue
        old, new = text.split("\n"), result.split("\n")
        if check and result != text:
            line = next((k for k, (a, b) in enumerate(zip(old, new)) if a != b),
                        min(len(old), len(new)))
            print(f"{path}: line {line + 1}: not in the house style; "
                  f"run tools/format_art.py {path}", file=sys.stderr)
            status = 1
        elif not check:
            if result != text:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(result)
            for k, l in enumerate(new):
                if len(l) > WIDTH:
                    print(f"{path}: line {k + 1}: {len(l)} columns (a long comment or value)",
                          file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
