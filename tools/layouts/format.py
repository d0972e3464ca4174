#!/usr/bin/env python3
"""Rewrites scene, template and layout JSON files in the house style: one node per
line with its properties, one component per line, children indented below; a
template's overrides one per line, the nodes they add in the same node style.

  python3 tools/layouts/format.py content/layouts/LevelUI.json [more files]

The content is unchanged (the file is parsed back before it is written). The
generators (tools/ninjagen, tools/stagegen) write their output with `file_text`.
"""
import json, os, shutil, sys


def node(n, ind):
    pad = ' ' * ind
    keys = [k for k in n if k not in ('components', 'children', 'overrides')]
    head = ', '.join(json.dumps(k) + ': ' + json.dumps(n[k]) for k in keys)
    out = pad + '{' + head
    if 'components' in n:
        comps = n['components']
        if len(comps) == 1 and len(json.dumps(comps[0])) < 90:
            out += (', ' if head else '') + '"components": [' + json.dumps(comps[0]) + ']'
        else:
            out += (', ' if head else '') + '"components": [\n' + ',\n'.join(pad + '  ' + json.dumps(c) for c in comps) + ']'
    if 'children' in n and n['children']:
        out += ',\n' + pad + ' "children": [\n' + ',\n'.join(node(c, ind + 2) for c in n['children']) + ']'
    if 'overrides' in n:
        out += (',\n' if head or 'components' in n else '') + pad + ' "overrides": [\n' + \
            ',\n'.join(override(o, ind + 2) for o in n['overrides']) + ']'
    return out + '}'


def override(o, ind):
    pad = ' ' * ind
    if 'addChildren' not in o:
        return pad + json.dumps(o)
    head = ', '.join(json.dumps(k) + ': ' + json.dumps(v) for k, v in o.items() if k != 'addChildren')
    return pad + '{' + head + ', "addChildren": [\n' + ',\n'.join(node(c, ind + 2) for c in o['addChildren']) + ']}'


def text(d):
    """The house-style text of a scene or template document."""
    if 'nodes' in d:
        txt = '{"name": ' + json.dumps(d['name']) + ', "nodes": [\n' + ',\n'.join(node(n, 1) for n in d['nodes']) + '\n]}\n'
    else:
        txt = node(d, 0) + '\n'
    if json.loads(txt) != d:
        raise ValueError('the house style changed the document')
    return txt


def file_text(rel, doc):
    """The text of a generated resource: a material on one line, a scene or template in
    the house style."""
    return json.dumps(doc) + '\n' if rel.startswith('materials/') else text(doc)


def write_files(files, root, owned=()):
    """Writes a generator's files ({path under root: text}) after emptying the folders it
    writes whole, so that nothing it no longer makes stays behind."""
    for folder in owned:
        shutil.rmtree(os.path.join(root, folder), ignore_errors=True)
    for rel, txt in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(txt)


def format_file(path):
    d = json.load(open(path))
    open(path, 'w').write(text(d))


if __name__ == '__main__':
    for p in sys.argv[1:]:
        format_file(p)
