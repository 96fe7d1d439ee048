#pragma once
// Kinds of the base library's backup and restore.

enum VdBackupMode { VdBackupModeBackup = 0, VdBackupModeRestore = 1 };

// Index of the databases of an installation in the backup widget and worker.
enum VdDatabaseType { VdDatabaseTypeMain = 0, VdDatabaseTypeFiles = 1 };
