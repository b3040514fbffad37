#!/usr/bin/env python3
"""Finds names local to a source file (in an anonymous namespace, `static` at
namespace scope, or a macro) that another source of the same unity batch also
declares. In one batch a second definition of the same name is at best a
"redefinition" error and at worst a silent overload that a call of the other
file binds to; this names both files instead.

  unity-clashes.py [--] A.cpp B.cpp [-- C.cpp D.cpp ...]

Each run of sources between `--` is one batch. Prints one line a clash and
exits 1 when there is one."""
import re
import sys

TOKEN = re.compile(r'[A-Za-z_]\w*|::|==|!=|<=|>=|->|.', re.S)
# Function-like macros at file scope (TEST, TEST_F, INSTANTIATE_TEST_SUITE_P...)
# are not declarations of their own name.
MACRO_NAME = re.compile(r'^[A-Z][A-Z0-9_]*$')
KEYWORDS = {"const", "constexpr", "static", "inline", "struct", "class", "enum", "union", "typename",
            "unsigned", "signed", "long", "short", "int", "char", "bool", "float", "double", "void",
            "auto", "volatile", "mutable", "final", "override", "noexcept", "template", "thread_local",
            "extern", "using", "typedef", "namespace", "operator", "decltype", "sizeof", "alignas"}


def strip(text):
    """The text without comments, string and character literals; preprocessor
    lines become empty. Also returns the macros the file defines."""
    macros = []
    out = []
    lines = text.replace("\\\n", " ").split("\n")
    code = []
    for line in lines:
        directive = re.match(r'\s*#\s*define\s+([A-Za-z_]\w*)', line)
        if directive:
            macros.append(directive.group(1))
        code.append("" if line.lstrip().startswith("#") else line)
    text = "\n".join(code)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i):
            delimiter = text[i + 2:text.find("(", i + 2)]
            end = text.find(")" + delimiter + '"', i)
            i = n if end < 0 else end + len(delimiter) + 2
            out.append('""')
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""' if c == '"' else "0")
        else:
            out.append(c)
            i += 1
    return "".join(out), macros


def declared_name(tokens):
    """The name a namespace-scope statement declares, or None."""
    tokens = [t for t in tokens if not t.isspace()]
    if not tokens or tokens[0] in ("namespace", "friend", "typedef", "static_assert"):
        return None
    if tokens[0] == "template":  # skip the parameter list
        depth, k = 0, 1
        while k < len(tokens):
            depth += tokens[k] == "<"
            depth -= tokens[k] == ">"
            k += 1
            if depth == 0:
                break
        tokens = tokens[k:]
    if not tokens or "operator" in tokens:
        return None
    if tokens[0] == "using":  # using Name = ...
        return tokens[1] if len(tokens) > 2 and tokens[2] == "=" else None
    for keyword in ("struct", "class", "enum", "union"):
        if keyword in tokens[:3]:
            k = tokens.index(keyword) + 1
            while k < len(tokens) and tokens[k] in ("class", "struct"):
                k += 1
            return tokens[k] if k < len(tokens) and re.match(r'[A-Za-z_]', tokens[k]) else None
    # Where the declarator ends: a top-level "=" or "(" or "[" or "{".
    depth = 0
    for k, t in enumerate(tokens):
        if t == "<":
            depth += 1
        elif t == ">" and depth:
            depth -= 1
        elif depth == 0 and t in ("=", "(", "["):
            names = [x for x in tokens[:k] if re.match(r'[A-Za-z_]\w*$', x) and x not in KEYWORDS]
            return names[-1] if names else None
    names = [x for x in tokens if re.match(r'[A-Za-z_]\w*$', x) and x not in KEYWORDS]
    return names[-1] if len(names) >= 2 else None


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return strip(file.read())
    except OSError:
        return "", []


def qualifiers(path):
    """The names the file uses as a qualifier (`Name::`): a file-local name of
    another file of the batch would hide the namespace or class they mean."""
    return set(re.findall(r'(?<![\w:])([A-Za-z_]\w*)\s*::', read(path)[0]))


def unqualified_calls(path):
    """The names the file calls unqualified (not after `.`, `->` or `::`): a
    file-local function of another file of the batch joins their overload set."""
    return set(re.findall(r'(?<![\w:.>])([A-Za-z_]\w*)\s*\(', read(path)[0]))


def local_names(path):
    """(scope, name) of every file-local declaration of the file."""
    text, macros = read(path)
    names = {("#define", m) for m in macros}
    stack = []  # one entry an open brace: ("anon"|"ns", name), ("enum", "") or ("other", "")
    enumerators = ""
    statement = []
    for token in TOKEN.findall(text):
        if token.isspace():
            continue
        if stack and stack[-1][0] == "enum":
            if token == "}":
                stack.pop()
                statement = []
            elif statement[-1:] in (["{"], [","]) and re.match(r'[A-Za-z_]', token):
                names.add((enumerators, token))
                statement.append(token)
            elif token == ",":
                statement.append(token)
            elif token != "}" and statement[-1:] not in (["{"], [","]):
                pass
            continue
        collecting = all(kind not in ("other", "enum") for kind, _ in stack)
        local = any(kind == "anon" for kind, _ in stack)
        if token == "{":
            words = [t for t in statement if not t.isspace()]
            if collecting and words[:1] == ["namespace"]:
                stack.append(("anon", "") if len(words) == 1 else ("ns", "::".join(words[1:])))
            else:
                if collecting and (local or words[:1] == ["static"]) and statement:
                    name = declared_name(statement)
                    if name and (not MACRO_NAME.match(name) or "=" in statement):
                        names.add((scope(stack), name))
                # An unscoped enum's enumerators are names of the enclosing scope.
                unscoped_enum = "enum" in words and not {"class", "struct"} & set(words)
                if collecting and local and unscoped_enum:
                    enumerators = scope(stack)
                    stack.append(("enum", ""))
                    statement = ["{"]
                    continue
                stack.append(("other", ""))
            statement = []
        elif token == "}":
            if stack:
                stack.pop()
            statement = [] if all(kind not in ("other", "enum") for kind, _ in stack) else statement
        elif token == ";":
            if collecting and (local or statement[:1] == ["static"]) and statement:
                name = declared_name(statement)
                if name and (not MACRO_NAME.match(name) or "=" in statement):
                    names.add((scope(stack), name))
            statement = []
        elif collecting:
            statement.append(token)
    return names


def scope(stack):
    return "::".join(name for kind, name in stack if kind == "ns")


def main():
    batches, batch = [], []
    for argument in sys.argv[1:]:
        if argument == "--":
            batches.append(batch)
            batch = []
        else:
            batch.append(argument)
    batches.append(batch)
    clashes = 0
    for batch in batches:
        seen = {}
        for path in batch:
            for key in sorted(local_names(path)):
                if key in seen and seen[key] != path:
                    where, name = key
                    what = "macro" if where == "#define" else "file-local name"
                    shown = name if where in ("", "#define") else where + "::" + name
                    print(f"{path}: {what} '{shown}' is also declared in {seen[key]}, which is "
                          f"compiled in the same unity batch: give one of them a name of its own")
                    clashes += 1
                else:
                    seen.setdefault(key, path)
        for path in batch:
            own = {name for where, name in local_names(path) if where == ""}
            for name in sorted(unqualified_calls(path) - own - KEYWORDS):
                owner = seen.get(("", name))
                if owner and owner != path:
                    print(f"{owner}: file-local name '{name}' is also a function that {path} calls, which is "
                          f"compiled in the same unity batch: give it a name of its own")
                    clashes += 1
            for name in sorted(qualifiers(path)):
                owner = seen.get(("", name))
                if owner and owner != path:
                    print(f"{owner}: file-local name '{name}' hides the '{name}::' that {path} uses, which is "
                          f"compiled in the same unity batch: give it a name of its own")
                    clashes += 1
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
