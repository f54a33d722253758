#include "pdfsupport.h"

#include "platform/commondialog.h"

PdfProgramPrinter::PdfProgramPrinter()
    : format_(programPrinter().outputFormat()), name_(programPrinter().outputFileName())
{
    programPrinter().setOutputFileName(QString());
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
}

PdfProgramPrinter::~PdfProgramPrinter()
{
    programPrinter().setOutputFileName(name_);
    programPrinter().setOutputFormat(format_);
}
