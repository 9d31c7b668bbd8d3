#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the project's licence line, "SPDX-License-Identifier: MIT", at the top of each source file
# that lacks one, as a comment in the file's own syntax: after a first line that must stay first
# (#!, <?xml ?>, a groff preprocessor line). Data, pictures and documents get none, and formats
# without comments cannot hold one: they are listed below as such. A file of a kind the script
# does not know is an error, so that every new kind gets a decision. A file that names any
# licence within its first five lines is left as it is.
#
#   bash scripts/spdx.sh [--check] [FILE...]
# Without files: every file git tracks (outside a git checkout, every file of the tree but build
# trees, outputs and what a Debian package build leaves). --check changes nothing: it lists each file without the line and fails
# when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readonly line='SPDX-License-Identifier: MIT'

check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi

# comment_for FILE: sets comment to the comment that carries the line in FILE, or to "none" for a
# file that gets none; fails for a file of an unknown kind.
comment_for() {
    local path=$1
    case $path in
    LICENSE | CMakePresets.json) comment=none ;;
    # Debian's formats without comments: the changelog, the control and copyright files (whose
    # fields a comment line would end), the source format and autopkgtest's control file.
    debian/changelog | debian/control | debian/copyright | debian/source/format | debian/tests/control) comment=none ;;
    # debhelper's lists, lintian's overrides and debian/rules take # comments.
    debian/*.install | debian/not-installed | debian/*.lintian-overrides | debian/rules) comment="# $line" ;;
    tests/fuzz/corpus/* | tests/fuzz/regressions/*) comment=none ;;
    *.md | *.png | *.xpm | *.form | *.symbols) comment=none ;;
    *.cpp | *.hpp | *.h | *.cpp.in | *.h.in | *.inc) comment="// $line" ;;
    *.c) comment="/* $line */" ;;
    *.py | *.pyi | */py.typed | *.toml) comment="# $line" ;;
    *CMakeLists.txt | *.cmake | *.cmake.in | *.pc.in | *.sh | *.mk | *.supp | *.dict | *.desktop) comment="# $line" ;;
    .gitignore | .clang-format) comment="# $line" ;;
    *.xml | *.xml.in) comment="<!-- $line -->" ;;
    *.[1-8]) comment=".\\\" $line" ;;
    *)
        if [ "$(head -c 2 "$root/$path")" = '#!' ]; then
            comment="# $line"
        else
            echo "spdx.sh: $path: a file of a kind without a rule" >&2
            return 1
        fi
        ;;
    esac
}

# insert FILE COMMENT: puts COMMENT on the first line of FILE, or on the second when the first
# must stay first.
insert() {
    local file=$root/$1 comment=$2 first after=0
    first=$(head -n 1 "$file")
    case $first in
    '#!'* | '<?xml'* | "'\\\" "*) after=1 ;;
    esac
    local temporary
    temporary=$(mktemp "$file.XXXXXX")
    {
        [ "$after" -eq 0 ] || printf '%s\n' "$first"
        printf '%s\n' "$comment"
        tail -n "+$((after + 1))" "$file"
    } >"$temporary"
    chmod --reference="$file" "$temporary"
    mv "$temporary" "$file"
}

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git -C "$root" ls-files)
    else
        # Nor what a Debian package build makes: its build folders (obj-*) and, in debian/, the
        # packages' trees, debhelper's state and the lists of what was built; debian/'s own files
        # are those at its top and in source/ and tests/.
        mapfile -t files < <(cd "$root" && find . -type f -not -path './.git/*' -not -path './build*' \
            -not -path './out/*' -not -path './obj-*' | sed 's|^\./||' | LC_ALL=C sort | awk '
                !/^debian\// || /^debian\/(source|tests)\// { print; next }
                /^debian\/[^\/]+$/ && !/^debian\/(files|debhelper-build-stamp|.*\.substvars|.*\.debhelper|.*\.debhelper\.log)$/')
    fi
else
    # Named files are taken relative to the tree.
    for i in "${!files[@]}"; do
        absolute=$(realpath "${files[i]}")
        files[i]=${absolute#"$root"/}
    done
fi

# The files that name a licence within their first five lines, read in one pass.
declare -A licensed=()
while IFS= read -r path; do
    licensed[$path]=1
done < <(cd "$root" && printf '%s\0' "${files[@]}" | xargs -0 -r awk '
    FNR == 1 { found = 0 }
    FNR <= 5 && /SPDX-License-Identifier: / && !found { print FILENAME; found = 1 }
    FNR == 5 { nextfile }' 2>/dev/null)

missing=() unknown=0 comment=''
for path in "${files[@]}"; do
    [ -f "$root/$path" ] && [ ! -L "$root/$path" ] || continue
    comment_for "$path" || {
        unknown=$((unknown + 1))
        continue
    }
    [ "$comment" != none ] || continue
    [ -z "${licensed[$path]:-}" ] || continue
    if [ "$check" -eq 1 ]; then
        missing+=("$path")
    else
        insert "$path" "$comment"
        echo "spdx.sh: added the licence line to $path"
    fi
done

if [ ${#missing[@]} -ne 0 ]; then
    printf 'spdx.sh: no licence line in %s\n' "${missing[@]}" >&2
    echo "spdx.sh: ${#missing[@]} files lack \"$line\": bash scripts/spdx.sh adds it" >&2
fi
[ ${#missing[@]} -eq 0 ] && [ "$unknown" -eq 0 ]
