#include "data_editor/loads/load_model.h"
