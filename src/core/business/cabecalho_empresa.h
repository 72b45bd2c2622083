#pragma once

#include <QImage>
#include <QString>

// The company that issues a printed document: its header lines, CNPJ and logo.
//
// The targets are the texts and pictures of report elements (or of a screen image); every
// target may be null, and only those given are filled. The two sets of labels serve the two
// banded report layouts of the system, which take the same texts.
struct AlvosCabecalhoEmpresa
{
    QString* nome = nullptr;
    QString* mensagem = nullptr;
    QString* dados = nullptr;
    QString* cnpj = nullptr;
    QImage* logo = nullptr;
    QString* nomeQr = nullptr;
    QString* mensagemQr = nullptr;
    QString* dadosQr = nullptr;
    QString* cnpjQr = nullptr;
    QImage* logoQr = nullptr;
    QImage* segundoLogoQr = nullptr;
    QImage* imagemTela = nullptr;
};

// Reads the company (`empresa.descricao`) into the company texts of the program-wide state and
// fills the targets: name, message and data lines (the full name with the sale message and
// data, else the legal name with the address, else the installation's header lines), the CNPJ
// and the logo (the company's, else the installation's). A company that does not exist gets
// the installation's header lines and CNPJ and leaves the company texts as they were. Called
// without a logo target, it sets the program-wide company logo instead.
void CarregarEmpresa(const QString& empresa, const AlvosCabecalhoEmpresa& alvos = {});
