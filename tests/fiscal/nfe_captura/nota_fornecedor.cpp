/*
 * Builds a supplier's note as signed XML inside an nfeProc envelope with a made-up authorization
 * protocol, and returns it with its key; a second helper saves such text to disk.
 */
#include "nota_fornecedor.h"

#include "notas_exemplo.h"
#include "support/componente_teste.h"

#include "fiscal/nfe/component/zedi_nfe.h"

#include <QFile>
#include <QRegularExpression>

NotaFornecedor GerarNotaFornecedor(const QTemporaryDir& pasta, int itens, int numero, int parcelas,
                                   const QString& destinatario)
{
    TZEDiNFe componente;
    ConfigurarComponente(componente, pasta);
    NotaFiscal& n = componente.NotasFiscais.Add();
    exemplo::VendaComItens(n.NFe, itens);
    n.NFe.Ide.nNF = numero;
    // Varies the code with the number and keeps eight digits: 1520 gives 10010640.
    n.NFe.Ide.cNF = 10000000 + numero * 7;
    n.NFe.Ide.tpAmb = taHomologacao;
    n.NFe.Dest.CNPJCPF = destinatario.toStdString();
    n.NFe.InfAdic.infCpl = "Pedido 77";
    for (int p = 0; p < parcelas; ++p) {
        auto& d = n.NFe.Cobr.dup.New();
        d.nDup = "00" + std::to_string(p + 1);
        // Due dates fall monthly from April, so parcelas may go up to 9, which ends in December.
        d.dVenc = {2025, 4 + p, 10};
        d.vDup = nfe::Decimal(31 * itens) * nfe::Decimal("1");
    }
    // The fields must be filled before this point, since the signature covers the generated XML.
    n.GerarXML();
    n.Assinar();
    QString nota = n.XMLAssinadoDaNota();
    // An XML declaration may only open a document, so the note's own goes before nesting.
    nota.remove(QRegularExpression("^<\\?xml[^>]*>\\s*"));
    const QString chave = n.ChaveNumerica();
    NotaFornecedor f;
    f.chave = chave;
    f.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
            nota +
            "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>" +
            chave +
            "</chNFe><dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto><nProt>135250000000001</nProt>"
            "<digVal>" +
            QString::fromStdString(n.NFe.Signature.DigestValue) +
            "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da "
            "NF-e</xMotivo></infProt></protNFe></nfeProc>";
    return f;
}

QString GravarArquivoTeste(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toUtf8());
    // The path comes back even if the file could not be opened.
    return arquivo;
}
