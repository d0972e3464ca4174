#!/usr/bin/env python3
"""Rewrites scene, template and layout JSON files in the house style: one node per
line with its properties, one component per line, children indented below.

  python3 tools/layouts/format.py content/layouts/LevelUI.json [more files]

The content is unchanged (the file is parsed back before it is written).
"""
import json, sys
def node(n, ind):
    pad = ' ' * ind
    keys = [k for k in n if k not in ('components', 'children')]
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
    return out + '}'
def format_file(path):
    d = json.load(open(path))
    if 'nodes' in d:
        txt = '{"name": ' + json.dumps(d['name']) + ', "nodes": [\n' + ',\n'.join(node(n, 1) for n in d['nodes']) + '\n]}\n'
    else:
        txt = node(d, 0) + '\n'
    json.loads(txt)
    open(path, 'w').write(txt)


if __name__ == '__main__':
    for p in sys.argv[1:]:
        format_file(p)
