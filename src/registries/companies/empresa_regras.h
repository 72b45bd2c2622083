#pragma once

#include "registries/cadastro_regras.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class Dataset;

// The company registry's rules that need no window: the checks before saving, the rename of
// a company's description across the system, the references that keep a company from being
// deleted and the logo.

struct RecusaEmpresa
{
    QString mensagem; // after the user's name
    QString campo;
    QString tipo = "OK";
    QString pagina;
};
// The checks before saving, in their order (trims the description; a CNPJ typed without any
// digit is stored as null; a zero id gets the next free one).
std::optional<RecusaEmpresa> VerificarEmpresa(Dataset& empresa);

// When the approximate-tax file of the company's state is missing, fetches it and those of the
// other states the companies are in.
void BaixarTabelasIbptEmpresa(const QString& sigla);

// The password of a service access of the company (`farmaciasenha`, `ifood_pass`) for the
// client that logs in there; the row keeps it encrypted as the certificate's.
QString SenhaAcessoEmpresa(const QString& empresa, const QString& coluna);

// The tables that name a company, in the order the rename walks them.
const QStringList& TabelasEmpresa();
// The rename as the steps the user sees: one per table of the list, "Não Interrompa - NN/56",
// each carrying the new description into the table when present (an empty old description: the
// rows without a company join the new one).
std::vector<PassoRenomeacao> PassosRenomearEmpresa(const QString& antigo, const QString& novo);
// Runs them on the shared connection inside the caller's transaction: one that fails throws,
// and the save is undone with every rename before it. `passo` hears each table's step.
void RenomearEmpresa(const QString& antigo, const QString& novo);
// This workstation's default company follows the rename (or a new company becomes the
// default of a workstation without one).
void RenomearEmpresaLocal(const QString& antigo, const QString& novo);

// Why a company cannot be deleted, or empty.
QString VerificarExclusaoEmpresa(const QString& descricao);

// A logo larger than 300 x 150 is refused: the reason, or empty. Stored in the row and written
// to "LogoNFd" + description + ".bmp" in the installation folder.
QString GravarLogoEmpresa(const QString& recno, const QString& descricao, const QImage& logo);
