// Every lock class and guard of the framework, in one include.
#pragma once

#include "framework/GenericLock.h"
#include "framework/CriticalSection.h"
#include "framework/RecursiveMutex.h"
#include "framework/ReadWriteLock.h"
#include "framework/SpinLockVariableGuard.h"
