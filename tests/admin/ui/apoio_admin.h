#pragma once

#include "core/db/machine_tables.h"
#include "platform/report/report_output.h"
#include "registries/ui/mala_direta.h"
#include "support/zefra_test.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// A program of the server's (the dump, the client) run through a script of the same name put
// first in PATH: the real program runs with the same arguments, then the shell lines `depois`
// (the arguments in "$@", the real program's exit code in $rc, "%PASTA%" the script's own folder,
// where it may record what it sees), and the script exits with the real program's code.
class ProgramaEmbrulhado
{
public:
    ProgramaEmbrulhado(const QString& programa, const QString& depois) : caminho_(qgetenv("PATH"))
    {
        const QString real = QStandardPaths::findExecutable(programa);
        QFile script(pasta_.filePath(programa));
        if (real.isEmpty() || !script.open(QIODevice::WriteOnly))
            return;
        const QString linhas = QString(depois).replace("%PASTA%", pasta_.path());
        script.write(("#!/bin/sh\n\"" + real + "\" \"$@\"\nrc=$?\n" + linhas + "\nexit $rc\n").toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(pasta_.path()) + ":" + caminho_);
        pronto_ = true;
    }
    ~ProgramaEmbrulhado() { qputenv("PATH", caminho_); }
    ProgramaEmbrulhado(const ProgramaEmbrulhado&) = delete;
    ProgramaEmbrulhado& operator=(const ProgramaEmbrulhado&) = delete;

    bool pronto() const { return pronto_; }
    // A file of the script's own folder, for what it records.
    QString arquivo(const QString& nome) const { return pasta_.filePath(nome); }
    QString ler(const QString& nome) const
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir pasta_;
    QByteArray caminho_;
    bool pronto_ = false;
};

// The text of a PDF as pdftotext reads it, page layout kept.
inline QString TextoDoPdf(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("impresso.pdf"));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start("pdftotext", {"-layout", f.fileName(), "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a laid-out report, from the PDF the report layer writes.
inline QString TextoDoRelatorio(const report::PreparedReport& relatorio)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("relatorio.pdf");
    if (!report::WritePdf(relatorio, arquivo))
        return {};
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? TextoDoPdf(f.readAll()) : QString();
}

// This machine's label layout (two columns of 100 from 20) and its empty label work table.
class EtiquetaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({NomeTabelaConfigGrl});
        QvDbGlobal().Tmp.execute("create table if not exists " + TabelaMalaDireta() +
                                 " (Recno int auto_increment primary key, ETIQUETA1 text, ETIQUETA2 text, "
                                 "ETIQUETA3 text, ETIQUETA4 text, ETIQUETA5 text, ETIQUETA6 text)");
        db->exec("update " + NomeTabelaConfigGrl +
                 " set EtqColuna=2,EtqAltura=80,EtqComprimento=100,EtqDistLat=5,EtqDistAlt=5,EtqTopo=10,"
                 "EtqMargem=20,EtqAlturaPapel=0,EtqLarguraPapel=0");
    }
};
