/*
 * Decides whether an item may be entered on a machine that issues the CF-e, by running a chain of
 * checks that stops at the first refusal. It looks first at the machine's settings, then at the
 * item's fiscal fields, the company's data and the SAT settings file, and last at the NCM. The
 * small helpers build and show the messages. The tax table is the one piece of state kept between
 * calls, because reading it for each item would be slow.
 */
#include "fiscal/sat/issuing/verificacao_sat.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/sat/issuing/cfe_venda_sat.h"
#include "fiscal/sat/issuing/config_sat.h"
#include "platform/sql/connection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The texts passed in begin with a comma because the user's name is put in front of them.
void AvisoSat(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK");
}

// Questions A and B: "SIM" opens the settings screen for the company.
void PerguntaConfigurarSat(const QString& texto, const QString& empresa)
{
    if (MostrarMensagem(NomeUsuario + texto, "Atenção", "?") != "SIM")
        return;
    // The settings screen is opened by its registered name, so this code needs no reference to the
    // form. A false answer means it was not opened, and the user is told so.
    PedidoDocumento pedido;
    pedido.empresa = empresa;
    if (!AbrirDocumentoRegistrado(QStringLiteral("TFormSatCFe.MostrarConfiguracoes"), pedido))
        FuncaoIndisponivel(QStringLiteral("Configurações do SAT (SAT CF-e)"));
}

// Builds a list such as " uf, cnpj": a space before the first item and a comma before each later
// one.
void AcrescentarFalta(QString& lista, const QString& item)
{
    lista += (lista.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + item;
}

// The opening names the field that is missing, the code goes between the brackets, and the closing
// says how to fill the field in.
QString MensagemCampoItem(const QString& abertura, const QString& codigo, const QString& fecho)
{
    return abertura + "preenchido no cadastro do item. Vá na tabela de Estoque localize o item de código [" +
           codigo + "] " + fecho;
}

// The codes of the state's approximate-tax table by kind (0 NCM, 1 NBS), read again only when
// the file changes: the check runs for every item entered.
struct TabelaIbptSat
{
    // Path, time and size together tell whether the loaded codes still belong to the file on disk.
    QString arquivo;
    QDateTime modificado;
    qint64 tamanho = -1;
    QSet<QString> codigos[2];
};

// Gives the codes for the state, or null when its file is missing or can't be read, in which case
// the caller skips the table check. The pointer leads to the static copy below, so it must not be
// kept past the next call, which may replace that copy.
const TabelaIbptSat* TabelaIbptDoEstado(const QString& uf)
{
    // Holds one table at a time: asking for another state replaces the one before.
    static std::optional<TabelaIbptSat> lida;
    const QString arquivo = ArquivoTabelaIbptSat(uf);
    const QFileInfo info(arquivo);
    if (!info.exists())
        return nullptr;
    if (lida && lida->arquivo == arquivo && lida->modificado == info.lastModified() &&
        lida->tamanho == info.size())
        return &*lida;
    // Dropped before the new read, so a failed load leaves no old codes behind and the next call
    // tries the file again.
    lida.reset();
    nfe::TZEDiIBPTax ibptax;
    try {
        if (!ibptax.AbrirTabela(arquivo))
            return nullptr;
    } catch (const nfe::EZEDiIBPTax&) {
        return nullptr;
    }
    TabelaIbptSat t{arquivo, info.lastModified(), info.size(), {}};
    // The array has two places, so records of any other kind must be left out before Tabela is
    // used as an index.
    for (const auto& r : ibptax.Registros())
        if (r.Tabela == 0 || r.Tabela == 1)
            t.codigos[r.Tabela].insert(r.Codigo.trimmed());
    lida = std::move(t);
    return &*lida;
}

// A CFOP beginning with 1, 2 or 3 is for goods coming in, so "1102" gives true and "5102" false.
// An empty code gives false, which is why the caller tests for a missing code separately.
bool ComecaComEntrada(const QString& cfop)
{
    return !cfop.isEmpty() && QStringLiteral("1,2,3").contains(cfop.at(0));
}

} // namespace

// Each refusal ends the call after one message, so a second problem in the item appears only at
// the next try. The order of the steps therefore decides what the user hears first.
bool VerificarConfiguracaoSat(const QString& empresa, const QString& codigo)
{
    const QString arquivo = ArquivoConfiguracaoSat();
    const bool flagCfe = ConfigLocalAtiva(QStringLiteral("emitircfesatfinalvenda"));
    const QString modelo = Settings().text(QStringLiteral("modelodocfiscalcx")).toUpper();
    // The flag alone makes the settings file mandatory, whatever document model is chosen, so this
    // test comes before the model is looked at.
    if (flagCfe && !QFile::exists(arquivo)) {
        PerguntaConfigurarSat(
            ", foi definido na configuração que o sistema deverá emitir um CFe-SAT ao final "
            "da venda, por esse motivo a configuração do SAT é obrigatória!" +
                Crlf +
                "Caso não seja de seu interesse gerar um CFe-SAT automáticamento vá em "
                "Utilitários > Config > Micro Local > Todos os Módulos > Nota fiscal consumidor " +
                Crlf + "e desmarque (Emitir CF-e SAT ao final da venda pelos módulos estilo caixa) !" + Crlf +
                "Deseja configurar o CFe-SAT",
            empresa);
        return false;
    }
    // With another model and the flag off, this machine issues no CF-e and the item passes. With
    // the flag on, the two settings contradict each other and the item is refused.
    if (modelo != QLatin1String("SAT-CFE")) {
        if (!flagCfe)
            return true;
        AvisoSat(
            ", foi definido na configuração que o sistema deverá emitir um CFe-SAT ao final da venda "
            "porém está definido o modelo de documento errado!" +
            Crlf +
            "Vá em Utilitários > Config > Frente de Caixa > Aba Caixa e em Documento Fiscal (acesso rápido) "
            "e escolha o modelo SAT." +
            Crlf + "Caso não trabalhar com o SAT você pode desmarcar a configuração no seguinte caminho: " +
            Crlf + "Utilitários > Config > Micro Local > Todos os Módulos > Nota fiscal consumidor ");
        return false;
    }
    // Reached without the file only when the flag is off, since the first test already refused the
    // case with the flag on.
    if (!QFile::exists(arquivo)) {
        PerguntaConfigurarSat(
            ", foi definido na configuração que o modelo de emissão de documento fiscal é CFe-SAT "
            "mais para isso deve ser configuradodo SAT é obrigatória!" +
                Crlf +
                "Caso não seja de seu interesse gerar um CFe-SAT automáticamento vá em "
                "Utilitários > Config > Frente de Caixa > Aba Caixa e em Documento Fiscal (acesso rápido) "
                "deixe o "
                "campo em BRANCO. " +
                Crlf + "Deseja configurar o CFe-SAT",
            empresa);
        return false;
    }
    // Without an item code the call ends here with true, so the company's data and the contents of
    // the settings file are not checked either.
    if (codigo.trimmed().isEmpty())
        return true;

    Connection& rede = QvDbGlobal().Rede;
    const ResultSet produto = rede.query(
        "select ncm,natureza,tributaria,cofcst,piscst,tipoproduto,descricao from estoque where empresa=" +
        ColocarAspas(empresa) + " and codigo=" + ColocarAspas(codigo));
    // An item that isn't found reads as empty in all fields, and is then refused by the first
    // mandatory one below.
    auto campo = [&](int i) {
        return produto.rows.empty() ? QString() : produto.rows[0][size_t(i)].value_or(QString());
    };
    const QString ncm = campo(0), natureza = campo(1), tributaria = campo(2), cofcst = campo(3),
                  piscst = campo(4);
    const QString tipoProduto = campo(5), descricao = campo(6);
    // valor is a reference, so the strings read above must live as long as the table.
    struct CampoFiscal
    {
        const QString& valor;
        const char* abertura;
        const char* fecho;
    };
    // The order here is the order in which missing fields are told: Cofins, Pis, NCM, then the tax
    // code.
    const CampoFiscal campos[] = {
        {cofcst, ", para emissão do CFe-SAT e necessário o código tributário do Cofins ",
         "e faça o seu preenchimento na aba fiscal ou utilize um que tenha um código tributário do Cofins "
         "preenchido!"},
        {piscst, ", para emissão do CFe-SAT e necessário o código tributário do Pis ",
         "e faça o seu preenchimento na aba fiscal ou utilize um que tenha um código tributário do Pis "
         "preenchido!"},
        {ncm, ", para emissão do CFe-SAT e necessário o código NCM ",
         "e faça o seu preenchimento na aba fiscal ou utilize um que tenha um código NCM preenchido!"},
        {tributaria, ", para emissão do CFe-SAT e necessário o código tributário ",
         "e faça o seu preenchimento na aba fiscal ou utilize um que tenha um código tributário preenchido!"},
    };
    for (const CampoFiscal& c : campos)
        if (c.valor.trimmed().isEmpty()) {
            AvisoSat(MensagemCampoItem(QString::fromUtf8(c.abertura), codigo, QString::fromUtf8(c.fecho)));
            return false;
        }

    // One of the two is enough: the item's own natureza or the default CFOP from the settings.
    const QString cfopPadrao = Settings().text(QStringLiteral("CaixaCfopNfcecab"));
    if (natureza.trimmed().isEmpty() && cfopPadrao.trimmed().isEmpty()) {
        AvisoSat(", para emissão do CFe-SAT e necessário que seja definado a natureza da operação no "
                 "cadastro do item "
                 "ou definida uma padrão em Utilitários > Config > Nota Fiscal eletrônica e Consumidor Nota "
                 "fiscal "
                 "consumidor "
                 "e defina um código no campo CFOP padrão de venda." +
                 Crlf + "Caso queira ser mais específico va no cadastro de estoque e localize o código [" +
                 codigo + "] e na " + "aba fiscale defina no campo de Natureza!");
        return false;
    }
    if (ComecaComEntrada(natureza)) {
        AvisoSat(", a natureza de operação escolhida para o item de código [" + codigo + "] " +
                 "foi definida errada [" + natureza + "], " + Crlf +
                 "o código para venda deve começar com 5, 6 ou 7!" + Crlf +
                 "Vá no cadastro de etoque localize o ítem e na aba fiscal faça a alteração!");
        return false;
    }
    // The default is tested even when the item has a natureza of its own, so an entry code in the
    // settings refuses that item too.
    if (ComecaComEntrada(cfopPadrao)) {
        AvisoSat(", a natureza de operação padrão escolhida na configuração " +
                 QStringLiteral("foi definida errada [") + cfopPadrao + "], " + Crlf +
                 "o código para venda deve começar com 5, 6 ou 7!" + Crlf +
                 "Vá em Utilitários > Config > Nota Fiscal eletrônica e Consumidor Nota fiscal consumidor "
                 "e defina um código no campo CFOP padrão de venda correta.");
        return false;
    }

    const EmitenteSat emitente = LerEmitenteSat(empresa);
    // A company that isn't found skips this test and is not refused here.
    if (emitente.encontrado) {
        QString faltam;
        if (emitente.Uf.trimmed().isEmpty())
            AcrescentarFalta(faltam, QStringLiteral("uf"));
        if (emitente.Cnpj.trimmed().isEmpty())
            AcrescentarFalta(faltam, QStringLiteral("cnpj"));
        if (!faltam.isEmpty()) {
            AvisoSat(", para continuar falta preencher o(s) seguinte(s) compo(s): " + faltam);
            return false;
        }
    }

    IniFile ini(arquivo);
    ini.Carregar();
    const QString sat = QStringLiteral("SAT");
    // Gaps in the settings file are gathered first and told together, so the user can fix them in
    // one visit.
    QString faltam;
    // Model 0 is satNenhum in the settings screen. The default of 0 makes an absent key fail like
    // an unchosen model.
    if (ini.LerInteiro(sat, "Modelo", 0) < 1)
        AcrescentarFalta(faltam, QStringLiteral("modelo do SAT"));
    if (ini.LerTexto(sat, "ArqLog").isEmpty())
        AcrescentarFalta(faltam, QStringLiteral("nome do arquivo de LOG"));
    if (ini.LerTexto(sat, "NomeDLL").isEmpty())
        AcrescentarFalta(faltam, QStringLiteral("nome e caminho da DLL SAT"));
    if (ini.LerTexto(sat, "CodigoAtivacao").isEmpty())
        AcrescentarFalta(faltam, QStringLiteral("código de ativação"));
    if (ini.LerInteiro(sat, "NumeroCaixa", 0) < 1)
        AcrescentarFalta(faltam, QStringLiteral("número do caixa"));
    // The regime is read from the section named after the company, falling back on the company's
    // default. 0 stands for Simples Nacional.
    const bool simples = ini.LerInteiro(empresa, "RegTributario", emitente.RegTributarioPadrao()) == 0;
    // A tax code of 4 characters belongs to Simples and one of 3 to the normal regime. So "0102"
    // with regime 1 is reported, and so is "000" with regime 0. Other lengths are not judged here.
    if (tributaria.size() == 4 && !simples) {
        const QString ending =
            faltam.isEmpty()
                ? "] no cadastro do item é para Regime Simples porém no SAT está configurado para Normal"
                : "] no cadastro do item é Regime Simples porém no SAT está configurado para Normal";
        AcrescentarFalta(faltam, "\n código tributário[" + tributaria + ending);
    } else if (tributaria.size() == 3 && simples)
        AcrescentarFalta(
            faltam, "\n código tributário[" + tributaria +
                        "] no cadastro do item é normal porém no SAT está configurado para Simples nacional");
    if (!faltam.isEmpty()) {
        AvisoSat(", para continuar é necessário terminar a configuração do SAT: " + faltam);
        return false;
    }

    // What would stop the CF-e of the finished sale is said while the item is entered, when the
    // product can still be corrected.
    const bool servico = ProdutoServicoSat(tipoProduto);
    // The NCM length rule is not applied to services.
    if (!servico && !TamanhoNcmSatAceito(ncm)) {
        AvisoSat(TextoTamanhoNcmSat(codigo));
        return false;
    }
    // A code missing from the table brings a question, not a refusal, and "SIM" lets the item
    // through. The question stands last in the condition so that it appears only when a table was
    // loaded and lacks the code. Services are looked up in set 1, other items in set 0.
    if (const TabelaIbptSat* tabela = TabelaIbptDoEstado(emitente.Uf);
        tabela && !tabela->codigos[servico ? 1 : 0].contains(ncm.trimmed()) &&
        MostrarMensagem(PerguntaNcmForaDaTabelaSat(servico, descricao), "Responda-me", "?") != "SIM")
        return false;
    return true;
}
