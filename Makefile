# The two set-up commands of the README: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build deps configure clean package

deps:
	@sh tools/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/torvia --demo-radio

test: build
	sh tools/check-layers
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j2

# The Debian package build/torvia_<version>_<arch>.deb, checked by lintian.
package: build
	sh tools/install-package-deps
	rm -f $(BUILD)/torvia_*.deb
	cd $(BUILD) && cpack
	lintian --fail-on error $(BUILD)/torvia_*.deb

clean:
	rm -rf $(BUILD)
