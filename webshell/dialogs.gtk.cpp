// The native file and folder picker.
#include <filesystem>

#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

namespace {

// Keeps the callback on the heap until the user responds, which happens after pick() has returned.
struct PickJob {
  std::function<void(std::vector<std::string>)> done;
};

// A list of file names that GTK hands over, freed with its names.
struct FileNameListFree {
  void operator()(GSList* list) const { g_slist_free_full(list, g_free); }
};
using FileNameList = std::unique_ptr<GSList, FileNameListFree>;

// Runs when the signal handler is destroyed, so the job is freed even if no response ever arrives.
void free_pick_job(gpointer data, GClosure*) { delete static_cast<PickJob*>(data); }

void on_pick_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* job = static_cast<PickJob*>(data);
  std::vector<std::string> paths;
  // Any other response, such as cancelling, leaves the list empty, and the callback still runs.
  if (response == GTK_RESPONSE_ACCEPT) {
    FileNameList files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog)));
    for (GSList* f = files.get(); f; f = f->next) paths.emplace_back(static_cast<char*>(f->data));
  }
  // The callback is moved out first because releasing the dialog deletes the job that holds it.
  auto done = std::move(job->done);
  g_object_unref(dialog);  // frees `job` with the handler
  done(std::move(paths));
}

}  // namespace

void Shell::pick(const PickOptions& o, std::function<void(std::vector<std::string>)> done) {
  GtkWindow* parent = nullptr;
  if (WindowEntry* w = impl_->find("main")) parent = GTK_WINDOW(w->window);
  GtkFileChooserAction action = o.save        ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : o.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                              : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(o.title ? o.title->c_str() : nullptr, parent, action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), FALSE);
  // A save dialog names one target, so `multiple` is ignored there.
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), o.multiple && !o.save);
  if (o.default_path) {
    std::filesystem::path p(*o.default_path);
    if (o.save) {
      // When saving, "/tmp/a.txt" opens the folder "/tmp" with "a.txt" as the suggested name; a
      // bare "a.txt" sets only the name.
      if (p.has_parent_path()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), p.parent_path().c_str());
      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), p.filename().c_str());
    } else {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), p.c_str());
    }
  }
  // Connected before the dialog is shown. The connection owns the job, and the reference from
  // creating the dialog is kept until the response handler drops it.
  g_signal_connect_data(dialog, "response", G_CALLBACK(on_pick_response), new PickJob{std::move(done)}, free_pick_job,
                        GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace druvo::webshell
