#!/bin/sh
# Compiler launcher: runs the compiler through ccache. A clang precompiled
# header holds the absolute paths of its headers, so that ccache would miss it
# in every other checkout folder; after building one (-emit-pch) this writes
# the checksum file ccache hashes instead (CCACHE_PCH_EXTSUM): the
# command and the headers it read, by content and by path relative to the
# source and build folders.
# Usage: ccache_launcher.sh CCACHE SOURCE_DIR BINARY_DIR COMPILER ARGS...
set -eu
ccache=$1
source_dir=$2
binary_dir=$3
shift 3

# ccache makes the paths of the usual path options relative, but not those
# after -Xclang (CMake's precompiled header options): these are made relative
# here.
for arg in "$@"; do
    shift
    case "$arg" in
    "$PWD"/*) arg=${arg#"$PWD"/} ;;
    esac
    set -- "$@" "$arg"
done

pch=""
depfile=""
previous=""
for arg in "$@"; do
    case "$arg" in
    -emit-pch) pch=yes ;;
    esac
    case "$previous" in
    -o) output=$arg ;;
    -MF) depfile=$arg ;;
    esac
    previous=$arg
done
if [ -z "$pch" ] || [ -z "$depfile" ]; then
    exec env CCACHE_BASEDIR="$source_dir" CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1 \
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "$ccache" "$@"
fi

# A cached header from another folder would name that folder's files: the
# header is always compiled here.
"$@"

relative() {
    sed -e "s#$binary_dir#<build>#g" -e "s#$source_dir#<source>#g"
}
{
    printf '%s\n' "$@" | relative
    # The depfile: "target: header header \" lines.
    sed -e 's/\\$//' -e 's/^[^:]*: //' "$depfile" | tr ' ' '\n' | grep -v '^$' | while read -r header; do
        printf '%s\n' "$header" | relative
        cat "$header"
    done
} | sha256sum >"$output.sum.tmp"
mv "$output.sum.tmp" "$output.sum"
