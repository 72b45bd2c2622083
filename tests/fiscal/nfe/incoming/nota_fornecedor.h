#pragma once

// Supplier notes for the purchase entry: the NF-e tests' example note with as many items as
// asked, issued to the shop's company, signed with the test CA's certificate and wrapped with an
// authorisation protocol, as a supplier sends it.

#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace nfe {
class TNFe;
}

struct NotaFornecedor
{
    QString xml;   // the nfeProc text
    QString chave; // its access key
};

// `numero` numbers the note (and so its key); `parcelas` installments in cobr; `destinatario` the
// recipient's CNPJ (the shop's company).
NotaFornecedor GerarNotaFornecedor(const QTemporaryDir& pasta, int itens, int numero = 1520, int parcelas = 0,
                                   const QString& destinatario = "11444777000161");
// The same note changed by `mudar` before it is signed (an item's discount, freight or taxes).
NotaFornecedor GerarNotaFornecedorMudada(const QTemporaryDir& pasta, int itens,
                                         const std::function<void(nfe::TNFe&)>& mudar, int numero = 1520);
// The note the portal page fixture (paginas/resultado_nfe.html with paginas/item.html rows) shows:
// the example note's items taxed with ICMS, ST, FCP and IPI, with its carrier, volumes, pickup and
// delivery places, invoice, instalment and payment.
NotaFornecedor GerarNotaFornecedorCompleta(const QTemporaryDir& pasta, int itens, int numero = 1520);
// Writes the text to the file and returns its path.
QString GravarArquivoTeste(const QString& arquivo, const QString& texto);
