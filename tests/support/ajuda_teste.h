#pragma once

#include "core/files/ajuda.h"
#include "core/session/globais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

// The operational help file in the program folder and the help opener taken over while the object
// lives: what was asked to open (the file's name and the topic), in order.
class AjudaDoTeste
{
public:
    AjudaDoTeste() : anterior_(AbridorAjuda)
    {
        QDir().mkpath(CaminhoSistema("help"));
        QFile arquivo(CaminhoSistema(QStringLiteral("help/") + ArquivoAjudaPadrao));
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.write("ajuda");
        AbridorAjuda = [this](const QString& caminho, int topico) {
            abertas << QFileInfo(caminho).fileName() + ":" + QString::number(topico);
            return true;
        };
    }
    ~AjudaDoTeste() { AbridorAjuda = anterior_; }
    AjudaDoTeste(const AjudaDoTeste&) = delete;
    AjudaDoTeste& operator=(const AjudaDoTeste&) = delete;

    QStringList abertas;

private:
    std::function<bool(const QString&, int)> anterior_;
};
