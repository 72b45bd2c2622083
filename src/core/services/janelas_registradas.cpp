#include "core/services/janelas_registradas.h"

#include "core/services/funcao_indisponivel.h"
#include "core/services/notas_fiscais_registradas.h"

#include <QHash>

namespace {
QHash<QString, AbridorJanela>& Abridores()
{
    static QHash<QString, AbridorJanela> abridores;
    return abridores;
}
QHash<QString, AbridorDocumento>& AbridoresDocumento()
{
    static QHash<QString, AbridorDocumento> abridores;
    return abridores;
}
} // namespace

void RegistrarJanela(const QString& nome, AbridorJanela abridor)
{
    if (abridor)
        Abridores().insert(nome, std::move(abridor));
    else
        Abridores().remove(nome);
}

bool JanelaRegistrada(const QString& nome)
{
    return Abridores().contains(nome);
}

QStringList JanelasRegistradas()
{
    return Abridores().keys();
}

void LimparJanelasRegistradas()
{
    Abridores().clear();
    AbridoresDocumento().clear();
    LimparNotasFiscaisRegistradas();
}

void AbrirJanela(const QString& nome, const QString& funcao)
{
    const auto abridor = Abridores().constFind(nome);
    if (abridor == Abridores().constEnd()) {
        FuncaoIndisponivel(funcao.isEmpty() ? nome : funcao);
        return;
    }
    (*abridor)();
}

void RegistrarAbridorDocumento(const QString& tipo, AbridorDocumento abridor)
{
    if (abridor)
        AbridoresDocumento().insert(tipo, std::move(abridor));
    else
        AbridoresDocumento().remove(tipo);
}

bool AbrirDocumentoRegistrado(const QString& tipo, const PedidoDocumento& pedido)
{
    const auto abridor = AbridoresDocumento().constFind(tipo);
    if (abridor == AbridoresDocumento().constEnd())
        return false;
    // A copy: the opener may register openers again (a test's start-up run).
    const AbridorDocumento copia = *abridor;
    copia(pedido);
    return true;
}
