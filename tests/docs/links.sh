#!/usr/bin/env bash
# The front page and the documents under docs/ link to one another and to pictures: every relative link
# must name a file that is there, and every picture a real PNG.
#   links.sh TOP
set -u
top=$1
fails=0
for doc in "$top"/README.md "$top"/docs/*.md; do
    dir=$(dirname "$doc")
    while IFS= read -r target; do
        path=${target%%#*}
        case $path in http*|mailto:*|'') continue ;; esac
        if [ ! -e "$dir/$path" ]; then
            echo "FAIL: ${doc#$top/} links to $target, which is not there"; fails=$((fails + 1))
        elif [[ $path == *.png ]] && ! head -c 8 "$dir/$path" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a'; then
            echo "FAIL: ${doc#$top/} shows $target, which is no PNG"; fails=$((fails + 1))
        fi
    done < <(grep -o '\](\([^)]*\))' "$doc" | sed 's/^](\(.*\))$/\1/')
done
[ $fails = 0 ] && echo "every link of README.md and docs/ resolves"
[ $fails = 0 ]
