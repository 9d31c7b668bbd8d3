# SPDX-License-Identifier: MIT
# The test command's stages and their order: scripts/test.sh runs them with make -j -k -O, so every
# stage starts as soon as the stages it names here are done, side by side with the others; a
# failed stage stops only those that wait for it. Each recipe is scripts/stage.sh NAME COMMAND,
# which keeps the stage's output in out/test/NAME.log (printed when it fails) and its times.
#
#   make -f scripts/stages.mk -j -k -O [STAGE...]      (what scripts/test.sh does)
stage := bash scripts/stage.sh
# Builds run at the lowest priority unless a stage says otherwise, so that the tests that wait for a
# window, and the soak with its time limit, have the processor as if alone.
export PIXLAND_BUILD_NICE ?= 19

# Debian's other release architectures, each cross-built and tested under qemu-user
# (scripts/ports.sh), but this machine's own, which the other stages build and test. Three stand
# for the rest at every run, each for a way the arithmetic differs: i386 (the x87 unit on 32 bits),
# arm64 (software, the most common machine that is not x86) and s390x (software, big-endian);
# scripts/full-check.sh adds armhf and ppc64el (PIXLAND_PORTS names others).
PIXLAND_PORTS ?= i386 arm64 s390x
ports := $(filter-out $(shell dpkg --print-architecture),$(PIXLAND_PORTS))
stages := build dev sanitize-build sanitize fuzz $(foreach arch,$(ports),port-build-$(arch) port-$(arch))
all: $(stages)
.PHONY: all list $(stages)
# The stages' names, for scripts/test.sh.
list:
	@echo $(stages)

# The developers' build (build/), first and at the tests' priority: its tests take longest.
build:
	@PIXLAND_BUILD_NICE=0 $(stage) $@ bash scripts/build.sh
# Every test of build/: the soak, valgrind, the end-to-end, Wayland and package tests among them.
dev: build
	@$(stage) $@ ctest --preset dev -j $(shell nproc)

# clang with ASan and UBSan on the software arithmetic (build-sanitize/).
sanitize-build:
	@PIXLAND_BUILD_NICE=10 $(stage) $@ bash scripts/sanitize.sh --build-only
# Its tests wait for dev's: the real program under valgrind, the soak with its time limit and the X
# servers of dev need the processor that only builds, and the ports' tests at the lowest priority,
# may share.
sanitize: sanitize-build dev
	@$(stage) $@ ctest --preset sanitize -j $(shell nproc)
# Each libFuzzer target of build-sanitize/ for 60 s, after its tests, which would take half of the
# fuzzers' processor.
fuzz: sanitize
	@$(stage) $@ ctest --preset sanitize-fuzz -j $(shell nproc)

# Each architecture's sysroot and cross build (build-sysroot-ARCH/, build-port-ARCH/); then its tests
# under qemu-user at the lowest priority, beside the others, and its pixland-explain's output
# compared with build/'s.
$(addprefix port-build-,$(ports)): port-build-%:
	@$(stage) $@ bash scripts/ports.sh --build-only $*
$(addprefix port-,$(ports)): port-%: port-build-% build
	@$(stage) $@ nice -n 19 bash scripts/ports.sh --test-only $*
