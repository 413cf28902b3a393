#!/usr/bin/env python3
# Fills a copy of a template with a language's translations:
#   po/fill.py TABLE.py CODE NAME [TEMPLATE] > po/CODE.po
# (a translator's aid; the translations live in the .po file, which is what the build reads).
import re, sys
table = {}
exec(open(sys.argv[1]).read(), table)
texts = table[[k for k in table if k.isupper() and isinstance(table[k], dict)][0]]
code, name = sys.argv[2], sys.argv[3]
pot = open(sys.argv[4] if len(sys.argv) > 4 else 'po/super-vorandel.pot', encoding='utf-8').read()

def unquote(lines):
    return ''.join(bytes(l[1:-1], 'utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8') for l in lines)

def quote(text):
    text = text.replace('\\', '\\\\').replace('"', '\\"').replace('\t', '\\t')
    parts = text.split('\n')
    pieces = [p + '\\n' for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    if len(pieces) == 1: return '"%s"' % pieces[0]
    return '""\n' + '\n'.join('"%s"' % p for p in pieces)

out, missing = [], []
for block in pot.split('\n\n'):
    lines = block.split('\n')
    ctx, mid, cur = '', None, None
    fields = {}
    for l in lines:
        m = re.match(r'^(msgctxt|msgid|msgstr) (".*")$', l)
        if m: cur = m.group(1); fields[cur] = [m.group(2)]
        elif l.startswith('"') and cur: fields[cur].append(l)
    if 'msgid' not in fields: out.append(block); continue
    msgid = unquote(fields['msgid'])
    if msgid == '':
        header = block.replace('#, fuzzy\n', '').replace('"Language: \\n"', '"Language: %s\\n"' % code)
        header = header.replace('Language-Team: LANGUAGE <LL@li.org>', 'Language-Team: %s' % name)
        header = header.replace('SOME DESCRIPTIVE TITLE.', 'Super Vorandel in %s.' % name)
        header = header.replace('"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"', '"PO-Revision-Date: 2027-01-04 05:00+0000\\n"')
        header = header.replace('"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"', '"Last-Translator: Super Vorandel developers <developers@vorandel.org>\\n"')
        header = header.replace('"Content-Transfer-Encoding: 8bit\\n"', '"Content-Transfer-Encoding: 8bit\\n"\n"Plural-Forms: nplurals=2; plural=(n > 1);\\n"')
        out.append(header); continue
    if 'msgctxt' in fields: ctx = unquote(fields['msgctxt'])
    key = (ctx, msgid)
    if key not in texts: missing.append(key); out.append(block); continue
    kept = [l for l in lines if not l.startswith('msgstr') and not (l.startswith('"') and lines.index(l) > [i for i, x in enumerate(lines) if x.startswith('msgid')][0] and False)]
    head = []
    for l in lines:
        if l.startswith('msgstr'): break
        head.append(l)
    out.append('\n'.join(head) + '\nmsgstr ' + quote(texts[key]))
sys.stdout.write('\n\n'.join(out))
for k in missing: print('missing:', k, file=sys.stderr)
