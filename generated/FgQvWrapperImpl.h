// The applet class shared by every deliverable: FgQvWrapperImpl on the base FgQvWrapper.
// It is compiled once per deliverable, against that deliverable's own tables and
// constants (applet_config.h and the table files in applets/NAME/). Each area of the
// wrapper declares its members in a fragment under members/, included in the class body.
#pragma once
