#include "SyncTypes.h"

namespace Sync {

String error_code_name(int code)
{
    switch (code) {
    case no_such_file_or_directory: return u"no_such_file_or_directory";
    case copy_failed: return u"copy_failed";
    case copy_failed_unknown: return u"copy_failed_unknown";
    case copy_failed_source_not_accessible: return u"copy_failed_source_not_accessible";
    case copy_failed_destination_not_accessible: return u"copy_failed_destination_not_accessible";
    case remove_failed: return u"remove_failed";
    case remove_failed_unknown: return u"remove_failed_unknown";
    case remove_failed_file_not_accessible: return u"remove_failed_file_not_accessible";
    case rename_failed: return u"rename_failed";
    case rename_failed_unknown: return u"rename_failed_unknown";
    case rename_failed_destination_file_exists_and_not_accessible:
        return u"rename_failed_destination_file_exists_and_not_accessible";
    case create_path_failed: return u"create_path_failed";
    case create_path_failed_unknown: return u"create_path_failed_unknown";
    case permission: return u"permission";
    case path_invalid: return u"path_invalid";
    case no_suffix_found: return u"no_suffix_found";
    case base_path_does_not_match: return u"base_path_does_not_match";
    case link_not_followed: return u"link_not_followed";
    default: return u"unknown_error";
    }
}

// 3 gives "build_dest_directory"; 0 and 4 give "unknown".
String operation_name(int operation)
{
    switch (operation) {
    case copy_file_from_source_to_dest: return u"copy_file_from_source_to_dest";
    case make_relative_path_to_build_absolute_target: return u"make_relative_path_to_build_absolute_target";
    case build_dest_directory: return u"build_dest_directory";
    default: return u"unknown";
    }
}

} // namespace Sync
