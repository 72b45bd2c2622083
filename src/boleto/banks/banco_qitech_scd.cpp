#include "boleto/banks/bancos.h"

#include "boleto/engine/banco_class.h"

#include <QRegularExpression>

// QI SCD (bank 329) in bank 237's layout: Bradesco's rules under its own number and name, its own
// payment place, and the motive texts naming QI Tech where Bradesco's name it.
namespace {

using namespace boleto;

DescricaoBanco descricaoQITech()
{
    DescricaoBanco d = TZEDiBancoBradesco();
    d.nomeClasse = QStringLiteral("TZEDiBancoQITechSCD");
    d.numero = 329;
    d.nome = QStringLiteral("QI SCD");
    d.regras.GetLocalPagamento = [](TZEDiBancoClass&) {
        return QStringLiteral("Pagável preferencialmente na QI SCD");
    };
    const auto textoBradesco = d.regras.CodMotivoRejeicaoToDescricaoTexto;
    d.regras.CodMotivoRejeicaoToDescricaoTexto = [textoBradesco](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo,
                                                                 const QString& motivo) {
        // Any case, inside words too ("Telebradesco" becomes "TeleQI Tech").
        static const QRegularExpression expresso(QStringLiteral("Bradesco Expresso"),
                                                 QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression bradesco(QStringLiteral("Bradesco"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QString texto = textoBradesco(b, tipo, motivo);
        texto.replace(expresso, QStringLiteral("QI Tech"));
        texto.replace(bradesco, QStringLiteral("QI Tech"));
        return texto;
    };
    return d;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoQITechSCD()
{
    static const DescricaoBanco d = descricaoQITech();
    return d;
}
