#include "admin/ui/modelos_contrato.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "printing/db_fast_report.h"
#include "printing/ui/modelo_contrato.h"

#include <QTextDocument>

namespace {

const char* const ArquivosModeloContrato[] = {"contratocab1-20012023.fr3", "contratocab2-17012017.fr3",
                                              "contrato2-20012023.fr3", "contrato3-17012017.fr3",
                                              "contrato4-17022017.fr3"};

QString PrimeiroValorContrato(const QString& sql)
{
    try {
        const ResultSet r = QvDbGlobal().Rede.query(sql);
        if (!r.rows.empty() && !r.rows.front().empty())
            return r.rows.front()[0].value_or(QString());
    } catch (const SqlError&) {
    }
    return {};
}

void AbrirConsultaContrato(Dataset& ds, const QString& sql)
{
    ds.close();
    ds.setSql(sql);
    ds.open();
}

} // namespace

QString ArquivoModeloContrato(int modelo, const QString& tipoCabecalho)
{
    if (modelo == 1)
        return ArquivosModeloContrato[tipoCabecalho.trimmed() == "1" ? 0 : 1];
    return modelo >= 2 && modelo <= 4 ? ArquivosModeloContrato[modelo] : QString();
}

QString VerificarPreviewContrato(int modelo, const QString& cliente, const QString& clausulas)
{
    const QString n = QString::number(modelo);
    if (cliente.trimmed().isEmpty())
        return ", defina o nome do cliente pra fazer o teste de impressão do contrato modelo " + n + " !!!";
    QTextDocument documento;
    documento.setHtml(clausulas);
    if (documento.toPlainText().trimmed().isEmpty())
        return ", defina primeiro as cláusulas do contrato modelo " + n + " !!!";
    return {};
}

QString AbrirDadosContrato(int modelo, const QString& cliente)
{
    PrepararFast("1");
    TDbFrp* db = DbFrp();
    Connection* rede = &QvDbGlobal().Rede;
    const QString n = QString::number(modelo);
    for (int i = 1; i <= 5; ++i) {
        db->Zq(i).close();
        db->Zq(i).setConnection(rede);
    }
    AbrirConsultaContrato(db->Zq(1), "select modelocontrato" + n + ", logocontrato" + n +
                                         ", contrato1tipocabecalho from configpramvex limit 0,1");
    AbrirConsultaContrato(db->Zq(2), "select * from cliente where fantasia=" + ColocarAspas(cliente));
    if (modelo == 4) {
        const QString empresa = EmpresaUsuario;
        const QString numero =
            PrimeiroValorContrato("select numero from venda where cliente=" + ColocarAspas(cliente) +
                                  " order by numero desc limit 1");
        // A customer without sales has no items and no instalments: an empty number would take
        // every bill of his ("like '%'") onto the contract.
        const QString semVenda = numero.isEmpty() ? QStringLiteral(" limit 0") : QString();
        AbrirConsultaContrato(db->Zq(3), "select * from vendadet where Empresa=" + ColocarAspas(empresa) +
                                             " and numero=" + ColocarAspas(numero) + semVenda);
        AbrirConsultaContrato(db->Zq(4), "select * from recpag where Empresa=" + ColocarAspas(empresa) +
                                             " and documento like " + ColocarAspas(numero + "%") +
                                             " and cliente=" + ColocarAspas(cliente) +
                                             " order by datavencimento" + semVenda);
        AbrirConsultaContrato(db->Zq(5), "select * from empresa where descricao=" + ColocarAspas(empresa));
    }
    Dataset& c = db->Zq(2);
    const Field* cgc = c.findField("cgc");
    return !c.isEmpty() && cgc && !cgc->asString().trimmed().isEmpty() ? "CGC" : "CPF";
}

bool PreviewContrato(int modelo, const QString& cliente, QWidget* foco, QString& recusa)
{
    const QString clausulas = PrimeiroValorContrato("select modelocontrato" + QString::number(modelo) +
                                                    " from configpramvex limit 0,1");
    recusa = VerificarPreviewContrato(modelo, cliente, clausulas);
    if (!recusa.isEmpty())
        return false;
    RegistrarModelosContrato();
    const QString rotulo = AbrirDadosContrato(modelo, cliente);
    const QString tipoCabecalho =
        PrimeiroValorContrato("select contrato1tipocabecalho from configpramvex limit 0,1");
    const QString empresa = EstadoVariaveis().EmpresaRazaoSocial.isEmpty()
                                ? EmpresaUsuario
                                : EstadoVariaveis().EmpresaRazaoSocial;
    const QString cidadeData =
        Settings().text("CidadeEmpresa") + ", " + DataPorExtenso(CodificarData(DataHoje()));
    const bool ok =
        ImprimirFast(ArquivoModeloContrato(modelo, tipoCabecalho), empresa, cidadeData, rotulo, foco, "S");
    PrepararFast("0");
    return ok;
}
