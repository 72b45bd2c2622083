#include "admin/modelos_contrato.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "printing/db_fast_report.h"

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
        AbrirConsultaContrato(db->Zq(3), "select * from vendadet where Empresa=" + ColocarAspas(empresa) +
                                             " and numero=" + ColocarAspas(numero));
        AbrirConsultaContrato(db->Zq(4), "select * from recpag where Empresa=" + ColocarAspas(empresa) +
                                             " and documento like " + ColocarAspas(numero + "%") +
                                             " and cliente=" + ColocarAspas(cliente) +
                                             " order by datavencimento");
        AbrirConsultaContrato(db->Zq(5), "select * from empresa where descricao=" + ColocarAspas(empresa));
    }
    Dataset& c = db->Zq(2);
    const Field* cgc = c.findField("cgc");
    return !c.isEmpty() && cgc && !cgc->asString().trimmed().isEmpty() ? "CGC" : "CPF";
}

report::Report ModeloContrato(const VariaveisFast& v)
{
    using namespace report;
    Report r;
    r.title = v.TituloPrincipal;
    r.page.marginsMm = QMarginsF(15, 12, 15, 12);
    const double largura = r.page.contentPixels().width();
    const QFont titulo("DejaVu Sans", 12, QFont::Bold), f9("DejaVu Sans", 9),
        negrito("DejaVu Sans", 9, QFont::Bold);
    TDbFrp* db = DbFrp();
    QString clausulas, nome, documento;
    if (db && db->Zq(1).active() && !db->Zq(1).isEmpty())
        clausulas = db->Zq(1).field(0).asString();
    if (db && db->Zq(2).active() && !db->Zq(2).isEmpty()) {
        Dataset& c = db->Zq(2);
        for (const char* campo : {"nome", "fantasia"})
            if (const Field* f = c.findField(campo); f && nome.isEmpty())
                nome = f->asString().trimmed();
        if (const Field* f = c.findField(v.TituloTerciario == "CGC" ? "cgc" : "cpf"))
            documento = f->asString().trimmed();
    }
    Band& cab = r.addBand(BandKind::Title, 78, "Cabecalho");
    cab.add({.name = "Titulo",
             .rect = {0, 0, largura, 20},
             .text = v.TituloPrincipal,
             .font = titulo,
             .alignment = int(Qt::AlignHCenter | Qt::AlignVCenter)});
    cab.add({.name = "Subtitulo",
             .rect = {0, 22, largura, 16},
             .text = v.TituloSecundario,
             .font = f9,
             .alignment = int(Qt::AlignHCenter | Qt::AlignVCenter)});
    cab.add(
        {.name = "Cliente", .rect = {0, 44, largura, 16}, .text = "Contratante: " + nome, .font = negrito});
    cab.add({.name = "Documento",
             .rect = {0, 60, largura, 16},
             .text = v.TituloTerciario + ": " + documento,
             .font = f9});
    Band& det = r.addBand(BandKind::Detail, 14, "Clausula");
    det.add({.rect = {0, 0, largura, 14},
             .column = "paragrafo",
             .font = f9,
             .wordWrap = true,
             .autoHeight = true});
    auto fonte = std::make_shared<TableSource>(QStringList{"paragrafo"});
    // The clauses are kept as rich text; the report prints their paragraphs.
    QTextDocument documentoClausulas;
    documentoClausulas.setHtml(clausulas);
    for (const QString& p : documentoClausulas.toPlainText().split('\n'))
        fonte->addRow({p});
    r.source = fonte;
    return r;
}

void RegistrarModelosContrato()
{
    for (const char* arquivo : ArquivosModeloContrato)
        RegistrarModeloFast(arquivo, &ModeloContrato);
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
